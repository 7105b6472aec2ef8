"""etalons() and make_series(): the CLI's numbers bit for bit, refused by the CLI's rules."""

import re

import numpy as np
import pytest

import brimolax
from conftest import cli, cli_arguments

# Every series type, every task, and the groupings each needs.
SETTINGS = [
    dict(series_type=1, task=1),
    dict(series_type=2, task=2, lost_data=25),
    dict(series_type=4, task=4, noise=35),
    dict(series_type=8, task=64, lost_data=50, length=600, tmin=30, tmax=100),
    dict(series_type=1, alphabets=[[1, 2], [3, 4, 5]], current_alphabet=1),
    dict(series_type=4, task=48, alphabets=[[6, 7], [8, 9]]),
    dict(series_type=36, task=1, subset=[3, 5], subset_mode=2, subset_position=3),
    dict(series_type=40, task=2, subsets=[[3, 5], [7, 8, 9]], current_subset=2),
    dict(series_type=36, task=2, subsets=[[1, 2], [3, 4]], subset_proceeding=2),
    dict(series_type=40, task=1, subset=[1, 6, 11], subset_mode=3),
    dict(series_type=2, task=1, required=[3, 7], pulses=12, noise=50),
]

SERIES_NUMBERS = ("length", "tmin", "tmax", "impulse_size", "quantity", "min_pulses", "max_pulses", "noise_level")
SERIES_ARRAYS = ("pure", "noisy", "etalons", "positions", "begins", "ends", "min_positions", "max_positions")


def python_wording(text):
    """A CLI message with its options named as the module's keywords."""
    names = {"from": "pulses_from", "to": "pulses_to", "incr": "pulses_incr"}
    return re.sub(r"--([a-z-]+)", lambda m: names.get(m.group(1), m.group(1).replace("-", "_")), text)


def test_etalons_are_the_programs_and_a_copy():
    table = brimolax.etalons()
    assert table.dtype == np.int16 and table.shape == (20, 20)
    assert table.tolist() == cli("etalons").lines()[0]["etalons"]
    table[0, 0] = 999
    assert brimolax.etalons()[0, 0] == 60


@pytest.mark.parametrize("settings", SETTINGS, ids=lambda s: " ".join(f"{k}={v}" for k, v in s.items()))
def test_make_series_is_the_series_of_run(settings):
    result = cli("run", "--repeat", 2, *cli_arguments(settings))
    assert result.status == 0, result.err
    lines = result.lines()
    for run in (0, 1, 2):
        series = brimolax.make_series(run=run, **settings)
        expected = lines[run]
        for field in SERIES_NUMBERS:
            assert getattr(series, field) == expected["series"][field], field
        for field in SERIES_ARRAYS:
            array = getattr(series, field)
            assert array.dtype == np.int16, field
            assert array.tolist() == expected["series"][field], field
        assert (series.series_type, series.task_case) == (expected["series_type"], expected["task_case"])


def test_equal_calls_give_equal_series_and_numpy_integers_pass():
    first = brimolax.make_series(noise=35, pulses=12)
    again = brimolax.make_series(noise=np.int64(35), pulses=np.uint8(12), tmin=None)
    assert np.array_equal(first.noisy, again.noisy)
    assert not np.array_equal(first.noisy, brimolax.make_series(noise=35, pulses=12, run=2).noisy)


REFUSED = [
    dict(length=40000),
    dict(length=25, tmin=20, tmax=20),
    dict(tmin=50, tmax=40),
    dict(tmax=10),
    dict(noise=20000),
    dict(lost_data=-1),
    dict(series_type=3),
    dict(series_type=2**40),
    dict(task=8),
    dict(required=[0, 21]),
    dict(alphabets=[[1, 2], [2, 3]]),
    dict(task=1, alphabets=[[2, 3]]),
    dict(current_subset=1),
    dict(subsets=[[1, 2]], current_subset=2),
    dict(subset_proceeding=3),
    dict(series_type=36, task=2, subset=[1, 2, 3]),
    dict(series_type=40, task=1),
]


@pytest.mark.parametrize("settings", REFUSED, ids=lambda s: " ".join(f"{k}={v}" for k, v in s.items()))
def test_refused_settings_say_what_the_cli_says(settings):
    result = cli("run", *cli_arguments(settings))
    assert result.status == 2 and result.out == ""
    said = re.sub(r"^brimolax-cli( run)?: ", "", result.err.rstrip("\n"))
    with pytest.raises(ValueError) as refused:
        brimolax.make_series(**settings)
    assert str(refused.value) == python_wording(said)


@pytest.mark.parametrize(
    "settings",
    [dict(lenght=600), dict(noise=2.5), dict(noise="35"), dict(noise=True), dict(required="1,2"),
     dict(alphabets=[1, 2]), dict(repeats=5)],
    ids=str,
)
def test_values_of_the_wrong_kind_and_unknown_keywords_are_type_errors(settings):
    with pytest.raises(TypeError) as refused:
        brimolax.make_series(**settings)
    assert next(iter(settings)) in str(refused.value)


def test_run_counts_from_the_start_up_series():
    with pytest.raises(ValueError, match="run: -1 is out of range 0..1000000"):
        brimolax.make_series(run=-1)
    assert brimolax.make_series(run=0).length == 1200
