"""The run finder ends cleanly: a one-step search of level 1 writes its script and input events and
exits with status 3 (no win yet). Under the sanitizers this also catches a fault at exit, where the
level's map once outlived the backend's image table."""
import os
import subprocess
import sys
import tempfile


def main():
    tool, content = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        events = os.path.join(tmp, "run.txt")
        done = subprocess.run([tool, "--content", content, "--steps", "1", "--jobs", "2",
                               "--events", events, "1"],
                              capture_output=True, text=True, timeout=600)
        if done.returncode != 3:
            sys.exit(f"replaysearch ended with status {done.returncode}\n{done.stderr[-3000:]}")
        if "# does not win" not in done.stdout:
            sys.exit(f"no script on standard output:\n{done.stdout}")
        with open(events) as f:
            if not f.read().strip():
                sys.exit("the input events file is empty")


if __name__ == "__main__":
    main()
