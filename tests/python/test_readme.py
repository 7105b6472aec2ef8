"""The README's Python examples and its Dask recipe, run as written."""

import json
import os
import subprocess
import sys

import numpy as np
import pytest

from conftest import CLI, README, cli


def readme_blocks():
    """The README's indented code blocks, each as its text."""
    blocks, block = [], None
    with open(README) as readme:
        for line in readme:
            if line.startswith("    ") or (block is not None and not line.strip()):
                block = (block or []) + [line[4:] if line.strip() else "\n"]
            else:
                if block:
                    blocks.append("".join(block).strip("\n") + "\n")
                block = None
    return blocks


def example(containing):
    found = [b for b in readme_blocks() if containing in b and "import brimolax" in b]
    assert len(found) == 1, f"one README example with {containing!r}"
    return found[0]


def run_example(code, folder):
    script = folder / "example.py"
    script.write_text(code)
    return subprocess.run([sys.executable, str(script)], capture_output=True, text=True, cwd=folder, timeout=900)


def test_the_plot_example_draws_the_series(tmp_path):
    ran = run_example(example("savefig"), tmp_path)
    assert ran.returncode == 0, ran.stderr
    assert " pulses made, " in ran.stdout
    import matplotlib.image

    picture = matplotlib.image.imread(tmp_path / "series.png")
    assert picture.shape[0] > 300 and picture.shape[1] > 1000


STARTS = [40, 300, 520, 900, 1150, 1500, 1720, 2100, 2350, 2700]
SHAPES = np.array(
    [
        (300 * np.sin(np.linspace(0, np.pi, 32))).round(),
        (250 * np.sin(np.linspace(0, 2 * np.pi, 32))).round(),
        np.r_[np.linspace(0, 280, 8), np.linspace(280, 0, 24)].round(),
    ],
    dtype=np.int16,
)


def test_the_recording_example_and_its_command_line(tmp_path):
    rows = [0, 1, 2, 0, 2, 1, 1, 0, 2, 0]
    recording = np.random.default_rng(3).normal(0, 20, 3000).round().astype(np.int16)
    for start, row in zip(STARTS, rows):
        recording[start : start + 32] += SHAPES[row]
    np.savetxt(tmp_path / "recording.csv", recording, fmt="%d")
    np.save(tmp_path / "shapes.npy", SHAPES)
    ran = run_example(example("recording.csv"), tmp_path)
    assert ran.returncode == 0, ran.stderr
    lines = ran.stdout.splitlines()
    assert [line.split(",")[0] for line in lines] == [
        f"shape {row + 1} at sample {start}" for start, row in zip(STARTS, rows)
    ]
    command = next(line for line in readme_blocks() if line.startswith("brimolax-cli process "))
    processed = subprocess.run(
        command.replace("brimolax-cli", CLI, 1), shell=True, capture_output=True, text=True, cwd=tmp_path
    )
    assert processed.returncode == 0, processed.stderr
    assert json.loads(processed.stdout)["found"]["positions"] == STARTS


def test_the_dask_recipe_merges_into_the_unsharded_table(tmp_path):
    ran = run_example(example("LocalCluster"), tmp_path)
    assert ran.returncode == 0, ran.stderr
    plain = cli("simulate", "--task", 1, "--repeats", 10)
    assert plain.status == 0, plain.err
    assert (tmp_path / "table.csv").read_text() == plain.out
