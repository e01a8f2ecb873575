"""Makes an art tool run under Debian's python, which has numpy and PIL: a
pyenv or venv python earlier on PATH may lack them."""
import importlib
import os
import sys

DEBIAN = '/usr/bin/python3'


def require(*modules):
    """Called at the top of a script, before it imports any of `modules`.
    When one is missing and this is not Debian's python, replaces the process
    with the same command run by Debian's (and does not return); when it is
    Debian's that lacks it, the ImportError goes up."""
    try:
        for name in modules:
            importlib.import_module(name)
    except ImportError:
        if os.path.exists(DEBIAN) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN):
            os.execv(DEBIAN, [DEBIAN] + sys.argv)
        raise
