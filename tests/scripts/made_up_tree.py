"""Runs one of the tree checks (scripts/check-*) on a small made-up tree, for their own tests."""
import os
import subprocess
import sys
import tempfile
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run_check(check, files, extra_args=lambda root: []):
    """Writes files {path: text} into a fresh tree and runs scripts/`check` on it with --root and the
    arguments extra_args(root) gives: (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text))
        command = [sys.executable, os.path.join(ROOT, "scripts", check), "--root", root] + extra_args(root)
        done = subprocess.run(command, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr
