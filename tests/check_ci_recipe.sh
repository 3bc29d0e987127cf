#!/usr/bin/env bash
# The README's GitHub Actions job: it parses as YAML, uses the current
# versions of the actions and asks for the permissions code scanning needs.
#   check_ci_recipe.sh README.md
# Exits 77 (skipped) where Python's yaml module is not installed.
set -u
python3 -c 'import yaml' 2>/dev/null || { echo "skipped: python3-yaml is not installed"; exit 77; }
python3 - "$1" <<'PY'
import re, sys, yaml
text = open(sys.argv[1], encoding="utf-8").read()
section = text[text.index("## Using it in CI"):]
job = yaml.safe_load(re.search(r"```yaml\n(.*?)```", section, re.S).group(1))
problems = []
quibolt = job["jobs"]["quibolt"]
perms = quibolt.get("permissions", {})
for name, level in [("contents", "read"), ("security-events", "write"), ("actions", "read")]:
    if perms.get(name) != level:
        problems.append(f"permission {name}: {level} missing")
uses = [step["uses"] for step in quibolt["steps"] if "uses" in step]
current = {"actions/checkout": "v4", "github/codeql-action/upload-sarif": "v4"}
for u in uses:
    action, _, version = u.partition("@")
    if action in current and version != current[action]:
        problems.append(f"{u}: the current version is {current[action]}")
if not any(u.startswith("github/codeql-action/upload-sarif@") for u in uses):
    problems.append("no upload step")
runs = " ".join(step.get("run", "") for step in quibolt["steps"])
if "--sarif=" not in runs:
    problems.append("the check writes no SARIF file")
# The section's other jobs (the action's use, GitLab CI) parse as well.
for block in re.findall(r"```yaml\n(.*?)```", section.split("\n## ")[0], re.S)[1:]:
    try:
        yaml.safe_load(block)
    except yaml.YAMLError as e:
        problems.append(f"a YAML block does not parse: {e}")
for p in problems:
    print("---", p)
sys.exit(1 if problems else 0)
PY
