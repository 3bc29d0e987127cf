// Content-Length framing.  Headers end with an empty line; lines end with
// CR LF, a bare LF is taken too.  Content-Type, when given, is not checked
// (the protocol has only the one).
#include "lsp/framing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The largest header block taken before it counts as garbage.
constexpr size_t MAX_HEADER_BYTES = 8192;

bool starts_with_ignoring_case(const std::string &s, size_t at, const char *word)
{
    size_t n = strlen(word);
    if (s.size() - at < n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (tolower((unsigned char)s[at + i]) != tolower((unsigned char)word[i]))
            return false;
    return true;
}

}  // namespace

void FrameReader::compact()
{
    if (start_ > 65536 && start_ * 2 > buffer_.size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
}

static const char KEY[] = "Content-Length";

// After an error: bytes are dropped from `from` on until a header that
// could begin a message.
void FrameReader::resync(size_t from)
{
    start_ = std::min(from, buffer_.size());
    seeking_ = true;
}

// Drops bytes up to the next "Content-Length", keeping a tail that may be
// the start of one; true when it was found.
bool FrameReader::seek()
{
    for (size_t i = start_; i < buffer_.size(); i++)
        if (starts_with_ignoring_case(buffer_, i, KEY)) {
            start_ = i;
            seeking_ = false;
            compact();
            return true;
        }
    size_t keep = sizeof KEY - 2;
    if (buffer_.size() - start_ > keep)
        start_ = buffer_.size() - keep;
    compact();
    return false;
}

FrameReader::Result FrameReader::next(std::string &out)
{
    if (skip_body_) {
        size_t n = std::min(skip_body_, pending());
        start_ += n;
        skip_body_ -= n;
        compact();
        if (skip_body_)
            return NEED_MORE;
    }
    if (seeking_ && !seek())
        return NEED_MORE;
    // Blank lines between messages are no error.
    while (start_ < buffer_.size() && (buffer_[start_] == '\r' || buffer_[start_] == '\n'))
        start_++;
    if (start_ == buffer_.size()) {
        compact();
        return NEED_MORE;
    }
    // Find the end of the header block.
    size_t end = std::string::npos, body = 0;
    for (size_t i = start_; i < buffer_.size(); i++) {
        if (buffer_[i] != '\n')
            continue;
        size_t j = i + 1;
        if (j < buffer_.size() && buffer_[j] == '\r')
            j++;
        if (j < buffer_.size() && buffer_[j] == '\n') {
            end = i;
            body = j + 1;
            break;
        }
        if (j >= buffer_.size())
            break;
    }
    if (end == std::string::npos) {
        if (pending() > MAX_HEADER_BYTES) {
            out = "header too long";
            resync(start_ + 1);
            return ERROR;
        }
        return NEED_MORE;
    }
    // Read the header lines.
    long long length = -1;
    bool bad = false;
    for (size_t line = start_; line < end;) {
        size_t eol = buffer_.find('\n', line);
        std::string text = buffer_.substr(line, eol - line);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        line = eol + 1;
        size_t colon = text.find(':');
        if (colon == std::string::npos) {
            bad = true;
            continue;
        }
        if (starts_with_ignoring_case(text, 0, "content-length") && colon == 14) {
            const char *v = text.c_str() + colon + 1;
            while (*v == ' ' || *v == '\t')
                v++;
            char *stop = nullptr;
            errno = 0;
            long long n = isdigit((unsigned char)*v) ? strtoll(v, &stop, 10) : -1;
            while (stop && (*stop == ' ' || *stop == '\t'))
                stop++;
            length = (n >= 0 && stop && *stop == '\0' && errno == 0) ? n : -2;
        }
    }
    if (length < 0 || bad) {
        out = length == -1 ? "no Content-Length header" : bad ? "malformed header line"
                                                              : "invalid Content-Length";
        // What looked like a header may be garbage in front of a real one.
        resync(start_ + 1);
        return ERROR;
    }
    if ((unsigned long long)length > MAX_MESSAGE_BYTES) {
        out = "message too long (" + std::to_string(length) + " bytes)";
        start_ = body;
        skip_body_ = (size_t)length;
        return ERROR;
    }
    if (buffer_.size() - body < (size_t)length)
        return NEED_MORE;
    out.assign(buffer_, body, (size_t)length);
    start_ = body + (size_t)length;
    compact();
    return MESSAGE;
}

bool FrameReader::reread_from_header(const std::string &body)
{
    for (size_t i = 0; i < body.size(); i++)
        if (starts_with_ignoring_case(body, i, KEY)) {
            buffer_.insert(start_, body, i, std::string::npos);
            return true;
        }
    return false;
}

std::string frame_message(const std::string &body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
