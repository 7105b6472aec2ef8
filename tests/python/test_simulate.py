"""simulate() and merge(): the CLI's table byte for byte, whole or merged from slices made
anywhere, with progress, Ctrl+C, and the CLI's rules for the settings."""

import _thread
import pickle
import re
import threading
import time

import numpy as np
import pytest

import brimolax
from conftest import cli, cli_arguments
from test_series import python_wording

BRIEF = dict(task=1, pulses_from=6, pulses_to=8, noise_steps=3, noise_incr=60, repeats=5)

# Every series type and task.
SETTINGS = [
    BRIEF,
    dict(series_type=2, task=2, lost_data=25, pulses_from=6, pulses_to=10, pulses_incr=2, noise_steps=2,
         noise_incr=40, repeats=4),
    dict(series_type=4, task=4, pulses_from=6, pulses_to=7, noise_initial=10, noise_steps=2, noise_incr=30, repeats=4),
    dict(series_type=8, task=64, length=600, tmin=30, tmax=100, lost_data=50, noise_steps=2, noise_incr=50, repeats=2),
    dict(series_type=1, pulses_from=6, pulses_to=6, noise_steps=2, noise_incr=50, repeats=3),
    dict(series_type=36, task=1, subset=[3, 5], pulses_from=6, pulses_to=7, noise_steps=2, noise_incr=50, repeats=3),
    dict(series_type=40, task=2, subsets=[[3, 5], [7, 8, 9]], pulses_from=6, pulses_to=7, noise_steps=2,
         noise_incr=80, repeats=6),
    dict(series_type=36, task=4, subset=[1, 2], pulses_from=6, pulses_to=6, noise_steps=2, noise_incr=50, repeats=3),
]


@pytest.mark.parametrize("settings", SETTINGS, ids=lambda s: " ".join(f"{k}={v}" for k, v in s.items()))
def test_simulate_gives_the_cli_table(settings):
    ran = cli("simulate", *cli_arguments(settings))
    assert ran.status == 0, ran.err
    table = brimolax.simulate(**settings)
    assert table.csv() == ran.out
    rows = [list(map(int, line.split(","))) for line in ran.out.splitlines()[1:]]
    levels = len(table.noise)
    assert table.restoring.shape == (len(table.pulses), levels) and table.restoring.dtype == np.int32
    for at, (pulses, noise, restoring, detection, recognition) in enumerate(rows):
        j, k = divmod(at, levels)
        assert (table.pulses[j], table.noise[k]) == (pulses, noise)
        assert (table.restoring[j, k], table.detection[j, k], table.recognition[j, k]) == (
            restoring, detection, recognition)
    assert table.repeats == settings["repeats"]


def test_the_table_is_the_same_for_any_number_of_threads():
    one = brimolax.simulate(**BRIEF, threads=1).csv()
    assert brimolax.simulate(**BRIEF, threads=3).csv() == one
    assert np.any(brimolax.simulate(**BRIEF).restoring != 0)


def test_slices_merge_into_the_table_across_pickles_and_the_cli(in_folder):
    whole = brimolax.simulate(**BRIEF).csv()
    parts = [brimolax.simulate(**BRIEF, shard=(i, 3)) for i in (1, 2, 3)]
    assert [(p.slice, p.slices) for p in parts] == [(1, 3), (2, 3), (3, 3)]
    assert brimolax.merge(reversed(parts)).csv() == whole
    assert brimolax.merge(pickle.loads(pickle.dumps(p)) for p in parts).csv() == whole
    made = cli("simulate", *cli_arguments(BRIEF), "--shard", "2/3", "--partial", "part-2.txt")
    assert made.status == 0, made.err
    with open("part-2.txt") as text:
        assert brimolax.merge([parts[0], brimolax.Partial(text.read()), parts[2]]).csv() == whole
    for part in (parts[0], parts[2]):
        with open(f"part-{part.slice}.txt", "w") as text:
            text.write(part.text)
    assert cli("merge", "part-1.txt", "part-2.txt", "part-3.txt").out == whole


def test_merge_refuses_anything_but_the_slices_of_one_simulation():
    parts = [brimolax.simulate(**BRIEF, shard=(i, 3)) for i in (1, 2, 3)]
    other = brimolax.simulate(**{**BRIEF, "repeats": 6}, shard=(2, 3))
    for given, says in [
        ([parts[0], parts[2]], "merge: slice 2/3 is missing; given: part 1 (1/3), part 2 (3/3)"),
        ([parts[0], parts[0], parts[1], parts[2]], "merge: part 2: slice 1/3 given twice (also part 1)"),
        ([parts[0], other, parts[2]], "merge: part 2: a slice of another simulation than part 1"),
        ([], "merge: no parts given"),
    ]:
        with pytest.raises(ValueError) as refused:
            brimolax.merge(given)
        assert str(refused.value) == says
    with pytest.raises(ValueError, match="damaged partial result"):
        brimolax.Partial(parts[0].text.replace("\n", "\n ", 1))
    with pytest.raises(TypeError):
        brimolax.merge([parts[0].text])


def test_progress_is_called_on_the_calling_thread_up_to_all_done():
    seen = []
    brimolax.simulate(**BRIEF, progress=lambda done, total: seen.append((done, total, threading.get_ident())))
    assert seen[-1][:2] == (45, 45)
    assert all(thread == threading.get_ident() for _, _, thread in seen)
    assert [done for done, _, _ in seen] == sorted(done for done, _, _ in seen)


class Stop(Exception):
    pass


def test_an_exception_from_progress_stops_the_run_and_is_raised():
    def progress(done, total):
        raise Stop

    started = time.monotonic()
    with pytest.raises(Stop):
        brimolax.simulate(task=1, progress=progress)
    assert time.monotonic() - started < 60
    # Nothing of the stopped run is left to change the next.
    assert brimolax.simulate(**BRIEF).csv() == cli("simulate", *cli_arguments(BRIEF)).out


def test_ctrl_c_stops_a_long_run_with_keyboard_interrupt():
    timer = threading.Timer(0.5, _thread.interrupt_main)
    started = time.monotonic()
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            brimolax.simulate(task=1)  # 72500 series: far longer than the test waits
    finally:
        timer.cancel()
    assert time.monotonic() - started < 60
    assert brimolax.simulate(**BRIEF).csv() == cli("simulate", *cli_arguments(BRIEF)).out


REFUSED = [
    dict(pulses_from=3, pulses_to=8),
    dict(pulses_from=9, pulses_to=8),
    dict(noise_steps=10, noise_incr=2000),
    dict(repeats=0),
    dict(noise=-1),
    dict(series_type=36, task=4),
    dict(series_type=40),
    dict(series_type=36, task=1),
    dict(series_type=36, task=2, subset=[1, 2]),
]


@pytest.mark.parametrize("settings", REFUSED, ids=lambda s: " ".join(f"{k}={v}" for k, v in s.items()))
def test_refused_settings_say_what_the_cli_says(settings):
    ran = cli("simulate", *cli_arguments(settings))
    assert ran.status == 2 and ran.out == ""
    with pytest.raises(ValueError) as refused:
        brimolax.simulate(**settings)
    said = re.sub(r"^brimolax-cli( simulate)?: ", "", ran.err.rstrip("\n"))
    assert str(refused.value) == python_wording(said)


def test_a_tuple_series_without_its_subset_is_refused_with_the_hint_whatever_the_task():
    for task in (None, 1, 2, 4, 48, 64):
        with pytest.raises(ValueError) as refused:
            brimolax.simulate(series_type=36, task=task, repeats=1)
        assert str(refused.value).startswith("Error: selected Subset is absence! (")
        assert "subset" in str(refused.value).split("(", 1)[1]


@pytest.mark.parametrize(
    "arguments, error",
    [(dict(threads=0), ValueError), (dict(threads=1.0), TypeError), (dict(shard=(3, 2)), ValueError),
     (dict(shard=[1, 2]), TypeError), (dict(progress=5), TypeError), (dict(repeats="5"), TypeError),
     (dict(run=1), TypeError)],
    ids=str,
)
def test_bad_call_arguments(arguments, error):
    with pytest.raises(error):
        brimolax.simulate(**BRIEF | arguments)
