// The base protocol of the language server: messages framed by a
// Content-Length header, as bytes arrive on a pipe.
#pragma once
#include <cstddef>
#include <string>

// The largest message body taken; a longer one is skipped as a framing
// error (an editor's message stays far below it).
constexpr size_t MAX_MESSAGE_BYTES = 64u << 20;

class FrameReader {
public:
    enum Result { NEED_MORE, MESSAGE, ERROR };
    void feed(const char *data, size_t n) { buffer_.append(data, n); }
    // MESSAGE: `out` holds one body.  ERROR: `out` says what was wrong with
    // the header; the bytes up to the next header that could begin a
    // message are dropped, so the stream goes on.  NEED_MORE: wait for
    // bytes.
    Result next(std::string &out);
    // A body that turned out not to be a message: when a Content-Length
    // said too much, it holds the headers of the messages that followed.
    // The bytes from the first "Content-Length" in it are read again, in
    // front of those pending; false when it holds none.
    bool reread_from_header(const std::string &body);
    // Bytes held that are no whole message yet.
    size_t pending() const { return buffer_.size() - start_; }

private:
    std::string buffer_;
    size_t start_ = 0;
    size_t skip_body_ = 0;  // bytes of a refused body still to drop
    bool seeking_ = false;  // after an error: dropping bytes up to a header
    void resync(size_t from);
    bool seek();
    void compact();
};

// One message framed for sending.
std::string frame_message(const std::string &body);
