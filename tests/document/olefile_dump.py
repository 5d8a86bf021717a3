"""Prints every element of a compound file as olefile sees it, in the form gsf_peer dump uses."""
import sys

import olefile


def fnv1a(data):
    h = 2166136261
    for b in data:
        h ^= b
        h = (h * 16777619) & 0xFFFFFFFF
    return h


def main(path):
    ole = olefile.OleFileIO(path)
    for parts in ole.listdir(streams=True, storages=True):
        name = "/" + "/".join(parts)
        kind = ole.get_type(parts)
        if kind == olefile.STGTY_STORAGE:
            print("D " + name)
        else:
            data = ole.openstream(parts).read()
            print("S %s %d %08x" % (name, len(data), fnv1a(data)))
    ole.close()


if __name__ == "__main__":
    main(sys.argv[1])
