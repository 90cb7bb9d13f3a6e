"""Copies of the built page for tests that change what it loads: the same module and page, with
the scene's files replaced by a fixture folder's, packed as the build packs them (the bytes one
after another in sea.data, and their places in the list that sea.js carries)."""
import json
import pathlib
import re
import shutil

# The list of packed files in sea.js, as the build writes it.
PACKAGE = re.compile(rb'loadPackage\((\{"files":.*?"remote_package_size":\d+.*?\})\)')
SCENE_FOLDER = "/scene"


def copy_site(site, into):
    """The built page copied into a new folder."""
    into = pathlib.Path(into)
    shutil.copytree(site, into)
    return into


def replace_file(site, name, data):
    """Writes a file of the copied page, its build's compressed copies dropped with the old
    content (the server then sends the file as it is)."""
    path = pathlib.Path(site) / name
    path.write_bytes(data)
    for suffix in (".gz", ".br"):
        path.with_name(path.name + suffix).unlink(missing_ok=True)


def with_scene(site, folder):
    """Makes the copied page at `site` load the files of `folder` as its scene (sea.json first
    read). The folder must be flat: the module makes only the scene's own sub-folders."""
    files = sorted(pathlib.Path(folder).iterdir())
    if any(not f.is_file() for f in files):
        raise ValueError(f"{folder}: a fixture scene holds files only")
    loader = (site / "sea.js").read_bytes()
    found = PACKAGE.findall(loader)
    if len(found) != 1:
        raise AssertionError("sea.js does not hold one list of packed files as the build writes it")
    package = json.loads(found[0])
    data, entries = b"", []
    for f in files:
        entries.append({"filename": f"{SCENE_FOLDER}/{f.name}", "start": len(data),
                        "end": len(data) + f.stat().st_size})
        data += f.read_bytes()
    package["files"] = entries
    package["remote_package_size"] = len(data)
    text = json.dumps(package, separators=(",", ":")).encode()
    replace_file(site, "sea.js", loader.replace(found[0], text))
    replace_file(site, "sea.data", data)
