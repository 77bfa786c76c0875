#!/usr/bin/env python3
"""Resident memory of the game per scene, headless: the loading scene, the home scene, then level N (default 300).

Usage: bench/app/scene_memory.py BINARY [LEVEL]. Pictures come from the cache of $XDG_CACHE_HOME (run it twice: the
first run of a build paints them). Prints one line: RSS (and the peak so far, VmHWM) after each scene, in MB.
"""
import json
import os
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary, level = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 300
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([binary, "--headless", "--automation", "--data-dir", data], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def send(command):
            game.stdin.write(json.dumps(command) + "\n")
            game.stdin.flush()
            return game.stdout.readline()

        def memory():
            fields = {}
            with open(f"/proc/{game.pid}/status") as status:
                for line in status:
                    key, _, value = line.partition(":")
                    if key in ("VmRSS", "VmHWM"):
                        fields[key] = int(value.split()[0]) // 1024
            return fields["VmRSS"], fields["VmHWM"]

        rows = []
        send({"cmd": "step", "frames": 2})
        rows.append(("loading", *memory()))
        send({"cmd": "scene", "name": "scn_home"})
        send({"cmd": "step", "seconds": 2})
        rows.append(("home", *memory()))
        send({"cmd": "play", "level": level})
        send({"cmd": "step", "seconds": 3})
        rows.append((f"level {level}", *memory()))
        send({"cmd": "quit"})
        game.wait()
    print("  ".join(f"{name}: {rss} MB (peak {hwm})" for name, rss, hwm in rows))


if __name__ == "__main__":
    main()
