#!/usr/bin/env python3
"""`make package`'s Debian package declares what the game needs to run.

    package_test.py BUILD_DIR WORK_DIR

Runs CPack on the build into WORK_DIR (inside the build tree), then checks the
.deb: the files a player needs are in it, and its Depends field names the
Debian package of every shared library the packaged binary links, plus what the
game opens at run time (GL ES, EGL, the DejaVu font).
"""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

APP_ID = "org.zorbel.Zorbel"
RUNTIME_PACKAGES = ("libgles2", "libegl1", "fonts-dejavu-core")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        fail(f"{' '.join(map(str, args))} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def depends_names(depends):
    """Package names of a Depends field: "a (>= 1), b | c" gives {a, b, c}."""
    names = set()
    for clause in depends.split(","):
        for alternative in clause.split("|"):
            name = re.sub(r"\(.*?\)|\[.*?\]", "", alternative).strip().split(":")[0]
            if name:
                names.add(name)
    return names


def package_of(library_path):
    """The Debian package that ships a library file, trying the path as the loader
    found it and the other side of the merged /usr."""
    path = Path(library_path)
    candidates = [path, path.resolve()]
    for p in list(candidates):
        text = str(p)
        candidates.append(Path(text[4:] if text.startswith("/usr/") else "/usr" + text))
    for candidate in candidates:
        result = subprocess.run(["dpkg", "-S", str(candidate)], capture_output=True, text=True)
        if result.returncode == 0:
            return result.stdout.split(":")[0].split(",")[0].strip()
    return None


def linked_libraries(binary):
    """Library name -> path for each NEEDED entry of the binary."""
    needed = re.findall(r"\(NEEDED\).*\[(.+?)\]", run(["readelf", "-d", str(binary)]))
    found = dict(re.findall(r"^\s*(\S+) => (\S+)", run(["ldd", str(binary)]), re.M))
    missing = [name for name in needed if name not in found]
    if missing:
        fail(f"the loader cannot find {missing} for {binary}")
    return {name: found[name] for name in needed}


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, work = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    cpack = os.environ.get("CPACK", "cpack")
    run([cpack, "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", str(work)])
    debs = list(work.glob("*.deb"))
    if len(debs) != 1:
        fail(f"expected one .deb in {work}, found {debs}")
    deb = debs[0]

    contents = run(["dpkg-deb", "--contents", str(deb)])
    for path in ("./usr/bin/zorbel", f"./usr/share/applications/{APP_ID}.desktop",
                 f"./usr/share/metainfo/{APP_ID}.metainfo.xml", f"./usr/share/icons/hicolor/256x256/apps/{APP_ID}.png",
                 "./usr/share/zorbel/assets/data/level_database.json",
                 "./usr/share/zorbel/assets/Audio/Game/sPlatBounce.ogg"):
        if path not in contents:
            fail(f"{deb.name} does not hold {path}")

    depends = run(["dpkg-deb", "-f", str(deb), "Depends"]).strip()
    declared = depends_names(depends)
    print(f"Depends: {depends}")

    unpacked = work / "unpacked"
    run(["dpkg-deb", "-x", str(deb), str(unpacked)])
    undeclared = []
    for name, path in linked_libraries(unpacked / "usr" / "bin" / "zorbel").items():
        package = package_of(path)
        if package is None:
            fail(f"no Debian package ships {path} ({name})")
        if package not in declared:
            undeclared.append(f"{name} from {package}")
    undeclared += [p for p in RUNTIME_PACKAGES if p not in declared]
    if undeclared:
        fail(f"Depends lacks {undeclared}")
    print("package: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
