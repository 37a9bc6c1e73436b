#!/usr/bin/env python3
"""Holds the code to the module map of docs/architecture.md.

The map names every target of src/ and tools/, its folder, and the targets it
may use; a target may use those and, through them, everything below. This
check fails when:
  - the map has a cycle, names a folder that does not exist, or misses a target
    the build defines (or names one it does not);
  - a target links a project target that the map does not allow;
  - a source file includes a header of a target that the map does not allow.
Usage: check_layering.py [ROOT]   (ROOT: the repository, default: two folders up)
"""
import os
import re
import sys

BUILD_SUPPORT = {"warnings", "tweeny", "alloc_counter"}
SOURCE_SUFFIXES = (".h", ".cpp")


def read_map(root):
    text = open(os.path.join(root, "docs", "architecture.md"), encoding="utf-8").read()
    block = re.search(r"<!-- module-map[^>]*-->(.*?)<!-- /module-map -->", text, re.S)
    if not block:
        raise SystemExit("docs/architecture.md has no module map between its module-map markers")
    targets = {}
    for line in block.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        name = cells[0].strip("`")
        folder = cells[1].strip("`")
        uses = re.findall(r"`([a-z_]+)`", cells[2])
        targets[name] = (folder, uses)
    return targets


def closure(targets):
    allowed = {}

    def visit(name, trail):
        if name in allowed:
            return allowed[name]
        if name in trail:
            raise SystemExit("the module map has a cycle: " + " -> ".join(trail + [name]))
        below = set()
        for used in targets[name][1]:
            if used not in targets:
                raise SystemExit(f"the module map lets {name} use {used}, which it does not list")
            below |= {used} | visit(used, trail + [name])
        allowed[name] = below
        return below

    for name in targets:
        visit(name, [])
    return allowed


def cmake_files(root):
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" in files:
                yield os.path.join(folder, "CMakeLists.txt")


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def defined_targets(root):
    """Targets the build defines under src/ and tools/, with their links."""
    defined, links = {}, {}
    for path in cmake_files(root):
        text = strip_cmake_comments(open(path, encoding="utf-8").read())
        rel = os.path.relpath(os.path.dirname(path), root)
        for kind, name in re.findall(r"add_(library|executable)\(\s*(zorbel\w*)", text):
            if "ALIAS" in text[text.index(name):].split(")", 1)[0]:
                continue
            defined[short(name)] = rel
        for name, body in re.findall(r"target_link_libraries\(\s*(zorbel\w*)([^)]*)\)", text):
            for used in re.findall(r"\bzorbel(?:::|_)(\w+)", body):
                links.setdefault(short(name), set()).add(used)
    return defined, links


def short(name):
    return name[len("zorbel_"):] if name.startswith("zorbel_") else ("zorbel" if name == "zorbel" else name)


def owner_of(path, targets):
    """The target whose folder (or file) is the longest prefix of path."""
    best, best_len = None, -1
    for name, (folder, _) in targets.items():
        if path == folder or path.startswith(folder.rstrip("/") + "/"):
            if len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def check(root):
    targets = read_map(root)
    allowed = closure(targets)
    problems = []

    for name, (folder, _) in targets.items():
        if not os.path.exists(os.path.join(root, folder)):
            problems.append(f"the map puts {name} in {folder}, which does not exist")

    defined, links = defined_targets(root)
    for name in sorted(set(defined) - set(targets)):
        problems.append(f"the build defines {name} ({defined[name]}) but the module map does not name it")
    for name in sorted(set(targets) - set(defined)):
        problems.append(f"the module map names {name} but the build defines no such target")

    for name, used in sorted(links.items()):
        for target in sorted(used):
            if target == name or target in BUILD_SUPPORT or target not in targets:
                continue
            if name in allowed and target not in allowed[name]:
                problems.append(f"{name} links {target}, which the module map does not allow")

    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in files:
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, file), root)
                source_owner = owner_of(path, targets)
                if source_owner is None:
                    problems.append(f"{path} belongs to no target of the module map")
                    continue
                text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
                for line_no, header in ((text.count("\n", 0, m.start()) + 1, m.group(1)) for m in include.finditer(text)):
                    header_path = os.path.join("src", header)
                    if not os.path.exists(os.path.join(root, header_path)):
                        continue  # a header of the file's own folder, or a library's
                    header_owner = owner_of(header_path, targets)
                    if header_owner in (None, source_owner):
                        continue
                    if header_owner not in allowed[source_owner]:
                        problems.append(
                            f"{path}:{line_no}: {source_owner} includes {header} of {header_owner}, "
                            "which the module map does not allow")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} arrow(s) break the module map of docs/architecture.md")
        return 1
    print("every include and link follows the module map")
    return 0


if __name__ == "__main__":
    sys.exit(main())
