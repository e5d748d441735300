#!/usr/bin/env python3
"""The layer check fails where the tree, a folder's README or the top README
disagrees with its table, and passes once --write has put the table's words back."""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = sys.argv[1]


def run(root, *extra):
    r = subprocess.run([sys.executable, SCRIPT, *extra, root], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def tree(root):
    """A small tree: two layers with their READMEs and the top README's markers."""
    for folder in ("wellfile", "curves"):
        os.makedirs(os.path.join(root, folder))
        with open(os.path.join(root, folder, "README.md"), "w") as f:
            f.write(f"What lives in {folder}.\n")
    os.makedirs(os.path.join(root, "docs"))
    with open(os.path.join(root, "docs", "DEVELOPING.md"), "w") as f:
        f.write("# Tree\n\n<!-- layers: written by scripts/check-includes --write -->\n<!-- /layers -->\n")
    with open(os.path.join(root, "curves", "a.cpp"), "w") as f:
        f.write('#include "wellfile/b.h"\n')


def replace(path, old, new):
    text = open(path).read()
    assert old in text, (path, old)
    open(path, "w").write(text.replace(old, new))


failures = []
checked = []


def expect(label, cond, out):
    checked.append(label)
    if not cond:
        failures.append(f"{label}:\n{out}")


with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "t")
    os.makedirs(root)
    tree(root)
    rc, out = run(root)
    expect("READMEs without the rule fail", rc == 1 and "wellfile/README.md" in out and "layer diagram" in out, out)
    rc, out = run(root, "--write")
    rc, out = run(root)
    expect("after --write the tree passes", rc == 0, out)

    cases = [
        # (what is changed, file, old text, new text, what the message names)
        ("a folder README states another rule", "curves/README.md", "`wellfile/`", "`plot/`", "curves/README.md"),
        ("the diagram disagrees", "docs/DEVELOPING.md", "curves ", "kurves ", "layer diagram"),
        ("an include goes upward", "curves/a.cpp", "wellfile/b.h", "plot/c.h", "curves/ may not include plot/"),
    ]
    for label, name, old, new, named in cases:
        path = os.path.join(root, name)
        saved = open(path).read()
        replace(path, old, new)
        rc, out = run(root)
        expect(label, rc == 1 and named in out, out)
        open(path, "w").write(saved)
    rc, out = run(root)
    expect("restored tree passes", rc == 0, out)

for f in failures:
    print("FAILED:", f)
print(f"{len(checked) - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
