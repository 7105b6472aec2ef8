"""What the module's tests share: the brimolax-cli of the same build (BRIMOLAX_CLI, set by
ctest), run as a program, to hold the module's results against."""

import json
import os
import subprocess

import pytest

CLI = os.environ.get("BRIMOLAX_CLI", "brimolax-cli")
README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")


class CliResult:
    def __init__(self, completed):
        self.status = completed.returncode
        self.out = completed.stdout
        self.err = completed.stderr

    def lines(self):
        return [json.loads(line) for line in self.out.splitlines()]


def cli(*arguments, cwd=None):
    """brimolax-cli with these arguments: its status and both streams."""
    return CliResult(subprocess.run([CLI, *map(str, arguments)], capture_output=True, text=True, cwd=cwd))


def cli_arguments(settings):
    """make_series/simulate keywords as the CLI's options (the keywords' own names)."""
    names = {"pulses_from": "from", "pulses_to": "to", "pulses_incr": "incr"}
    arguments = []
    for keyword, value in settings.items():
        option = "--" + names.get(keyword, keyword).replace("_", "-")
        if isinstance(value, (list, tuple)) and value and isinstance(value[0], (list, tuple)):
            value = ";".join(",".join(map(str, group)) for group in value)
        elif isinstance(value, (list, tuple)):
            value = ",".join(map(str, value))
        arguments += [option, str(value)]
    return arguments


@pytest.fixture
def in_folder(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    return tmp_path
