#!/usr/bin/env bash
# Validates the structured findings of a few runs: the JSON documents
# against docs/findings.schema.json, the SARIF logs against the published
# SARIF 2.1.0 schema and with Microsoft's SARIF validator (its own rules and
# GitHub code scanning's).  Usage: validate-findings.sh QUIBOLT
#
# The validators come from outside the build: python3-jsonschema, and the
# npm package @microsoft/sarif-multitool-linux (which also holds the
# schema) in $SARIF_MULTITOOL_DIR.  Without them the check is skipped (exit
# 77), unless QUIBOLT_REQUIRE_VALIDATORS is set, as CI sets it.
set -u
bin=$1
root=$(cd "$(dirname "$0")/.." && pwd)
tool_dir=${SARIF_MULTITOOL_DIR:-/opt/quibolt-ci/node_modules/@microsoft/sarif-multitool-linux}

skip() {
  echo "validators not installed: $1"
  [ -n "${QUIBOLT_REQUIRE_VALIDATORS:-}" ] && exit 1
  exit 77
}
python3 -c 'import jsonschema' 2>/dev/null || skip "python3 jsonschema"
[ -x "$tool_dir/Sarif.Multitool" ] && [ -f "$tool_dir/sarif-2.1.0.json" ] ||
  skip "Sarif.Multitool in $tool_dir"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/fixtures/findings_program/{main.f,solve.f,params.inc} "$work"/
cp "$root"/tests/e2e/findings_report_kinds/a.f "$root"/tests/fixtures/findings_one_file/b.f "$work"/
cd "$work" || exit 1
printf 'garbage\n' > bad.prj

# One run per kind of place: source, include and cross-module findings;
# report lists and file-wide findings; problems of the run; a fatal end.
run() {  # name, arguments...
  local name=$1
  shift
  "$bin" --sarif="$name.sarif" --json="$name.json" --gitlab="$name.gitlab" \
    --checkstyle="$name.checkstyle" "$@" > /dev/null 2>&1
  [ -s "$name.sarif" ] && [ -s "$name.json" ] || { echo "$name: no findings written"; exit 1; }
}
run program main.f solve.f
run reports -f77 -portability a.f b.f
run problems -xyz -usage=9 missing.f b.f
run fatal b.f bad.prj
# Findings silenced in the source and against a baseline: suppressions of
# both kinds, and every baseline state (b.f's entries no longer found).
printf '%s\n' '      SUBROUTINE S(X)' '! quibolt: ignore unused-variable, no-such-rule' \
  '      REAL X, Y' '      END   ! quibolt: ignore truncation' > silenced.f
"$bin" --write-baseline=accepted.baseline main.f solve.f b.f > /dev/null 2>&1
run adopted --baseline=accepted.baseline --check=suppressions main.f solve.f silenced.f
run scanning --source-root=. --include-findings=once --sarif-category=ci --max-results=3 main.f solve.f

fail=0
python3 - "$root/docs/findings.schema.json" "$tool_dir/sarif-2.1.0.json" *.json *.sarif <<'EOF' || fail=1
import json, sys
import jsonschema
own, sarif = (json.load(open(p)) for p in sys.argv[1:3])
bad = 0
for path in sys.argv[3:]:
    schema = sarif if path.endswith(".sarif") else own
    cls = jsonschema.validators.validator_for(schema)
    errors = list(cls(schema).iter_errors(json.load(open(path))))
    for e in errors:
        print(f"{path}: {'/'.join(map(str, e.absolute_path))}: {e.message}")
    bad += len(errors)
    if not errors:
        print(f"{path}: valid")
sys.exit(1 if bad else 0)
EOF

# GitLab publishes no schema in a package: its required fields, then.
python3 - ./*.gitlab <<'EOF' || fail=1
import json, sys
bad = 0
for path in sys.argv[1:]:
    issues = json.load(open(path))
    prints = set()
    for i, issue in enumerate(issues if isinstance(issues, list) else [None]):
        ok = (isinstance(issue, dict) and isinstance(issue.get("description"), str)
              and isinstance(issue.get("check_name"), str)
              and isinstance(issue.get("fingerprint"), str) and issue["fingerprint"] not in prints
              and issue.get("severity") in ("info", "minor", "major", "critical", "blocker")
              and isinstance(issue.get("location", {}).get("path"), str)
              and isinstance(issue["location"].get("lines", {}).get("begin"), int)
              and issue["location"]["lines"]["begin"] >= 1)
        if not ok:
            print(f"{path}: issue {i}: a required field is missing or wrong")
            bad += 1
        else:
            prints.add(issue["fingerprint"])
    if not bad:
        print(f"{path}: valid")
sys.exit(1 if bad else 0)
EOF
if command -v xmllint > /dev/null; then
  xmllint --noout ./*.checkstyle && echo "Checkstyle XML well-formed" || fail=1
fi

# The validator reports problems as ": error " lines and exits 0 anyway.
export DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1
# GitHub's own rules (GH1001-GH1007) run only when a configuration turns
# them on.
"$tool_dir/Sarif.Multitool" validate --rule-kind "Sarif;Gh;Ghas" \
  --config "$root/tools/sarif-github-rules.xml" --log ForceOverwrite \
  -o validation.sarif ./*.sarif > validation.txt 2>&1
status=$?
if [ $status -ne 0 ] || grep -q ': error ' validation.txt; then
  cat validation.txt
  fail=1
else
  echo "Sarif.Multitool: no errors in $(ls ./*.sarif | grep -vc validation) logs"
fi
exit $fail
