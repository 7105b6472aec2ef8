"""process(): what run finds on the program's own series, the planted pulses on a hand-made
series with the caller's etalons, and the engine's limits refused with clear exceptions."""

import json

import numpy as np
import pytest

import brimolax
from conftest import cli, cli_arguments

# Settings of run (every series type and task) and the arguments that process the same.
CASES = [
    (dict(series_type=1, task=1), dict(task="detection", candidates=[1])),
    (dict(series_type=1, task=1, required=[1, 2, 5]), dict(task=1, candidates=[1, 2, 5])),
    (dict(series_type=2, task=2, lost_data=25), dict(task="recognition", lost_data=25)),
    (dict(series_type=2, task=2, lost_data=25, required=[5, 9]), dict(task=2, lost_data=25, candidates=[5, 9])),
    (dict(series_type=4, task=4, noise=35), dict(task="joint detection and identification")),
    (dict(series_type=8, task=64, lost_data=50, length=600, tmin=30, tmax=100), dict(task=64, lost_data=50)),
    (dict(series_type=4, task=2, noise=50), dict(task="recognition")),
    (dict(series_type=1, alphabets=[[1, 2], [3, 4, 5]]), dict(task="alphabet recognition", alphabets=[[1, 2], [3, 4, 5]])),
    (dict(series_type=4, task=48, alphabets=[[6, 7], [8, 9]]), dict(task=48, alphabets=[[6, 7], [8, 9]])),
    (dict(series_type=36, task=1, subset=[3, 5]), dict(task="tuple detection", subset=[3, 5])),
    (dict(series_type=40, task=1, subset=[1, 6, 11]), dict(task=36, subset=[1, 6, 11])),
    (
        dict(series_type=36, task=2, subsets=[[1, 2], [3, 4]], subset_proceeding=2),
        dict(task="tuple_recognition", subsets=[[1, 2], [3, 4]], subset_proceeding=2),
    ),
    (dict(series_type=40, task=2, subsets=[[3, 5], [7, 8, 9]], current_subset=2), dict(task=40, subsets=[[3, 5], [7, 8, 9]])),
]

UNKNOWN_NUMBER = {4, 8, 40}


def chain_fields(chain):
    return dict(
        distance=chain.distance, count=chain.count, alphabet=chain.alphabet, etalons=chain.etalons.tolist(),
        positions=chain.positions.tolist(), begins=chain.begins.tolist(), ends=chain.ends.tolist(),
    )


def found_fields(result):
    return dict(
        count=result.count, etalons=result.etalons.tolist(), positions=result.positions.tolist(),
        begins=result.begins.tolist(), ends=result.ends.tolist(), alphabet=result.alphabet, tuple=result.tuple,
        groups=result.groups.tolist(),
    )


@pytest.mark.parametrize("settings, arguments", CASES, ids=lambda v: " ".join(f"{k}={x}" for k, x in v.items()))
def test_process_finds_what_run_finds_on_the_series_it_made(settings, arguments):
    ran = cli("run", *cli_arguments(settings))
    assert ran.status == 0, ran.err
    line = ran.lines()[1]
    series = brimolax.make_series(**settings)
    assert series.noisy.tolist() == line["series"]["noisy"]
    known = series.series_type not in UNKNOWN_NUMBER
    result = brimolax.process(
        series.noisy, tmin=series.tmin, tmax=series.tmax, pulses=series.quantity if known else None, **arguments
    )
    assert found_fields(result) == line["found"]
    assert result.result == line["result"]
    assert [chain_fields(c) for c in result.chains] == line["chains"]["list"]
    if known:
        assert result.seeking == line["chains"]["seeking"]
    assert result.distance == (line["chains"]["list"][0]["distance"] if result.chains else None)


SHAPES = np.array(
    [[0, 40, 80, 40, 0, -40, -80, -40], [60] * 8, [0, 30, 60, 90, 90, 60, 30, 0]], dtype=np.int16
)


def planted(starts, rows, noise=6, length=320, seed=7, cuts=None):
    """A recording of the SHAPES rows at the starts, in a little noise; cuts: (first, last)
    kept sample of each pulse."""
    samples = np.random.default_rng(seed).normal(0, noise, length).round().astype(np.int16)
    for k, (start, row) in enumerate(zip(starts, rows)):
        first, last = cuts[k] if cuts else (0, 7)
        samples[start + first : start + last + 1] += SHAPES[row, first : last + 1]
    return samples


STARTS = [12, 70, 131, 190, 260]


@pytest.mark.parametrize("pulses", [5, None])
def test_the_callers_etalons_are_found_where_they_were_planted(pulses):
    rows = [2, 0, 2, 1, 0]
    result = brimolax.process(planted(STARTS, rows), etalons=SHAPES, task="detection", tmin=40, tmax=90, pulses=pulses)
    assert result.positions.tolist() == STARTS
    assert result.etalons.tolist() == [row + 1 for row in rows]
    assert result.begins.tolist() == [0] * 5 and result.ends.tolist() == [7] * 5
    assert result.distance == result.chains[0].distance < 0


def test_recognition_alphabets_tuples_and_cut_pulses_on_a_recording():
    same = planted(STARTS, [2] * 5)
    assert brimolax.process(same, etalons=SHAPES, task="recognition", tmin=40, tmax=90, pulses=5).result == 3
    alphabet = brimolax.process(
        planted(STARTS, [1, 2, 2, 1, 2]), etalons=SHAPES, task=48, tmin=40, tmax=90, alphabets=[[1], [2, 3]]
    )
    assert (alphabet.alphabet, alphabet.etalons.tolist()) == (2, [2, 3, 3, 2, 3])
    tuples = brimolax.process(
        planted(STARTS, [0, 1, 2, 0, 1]), etalons=SHAPES, task="tuple detection", tmin=40, tmax=90, pulses=5,
        subset=[1, 2, 3],
    )
    assert tuples.etalons.tolist() == [1, 2, 3, 1, 2] and tuples.groups.tolist() == [[1, 3], [4, 5]]
    recognised = brimolax.process(
        planted(STARTS, [2, 1, 2, 1, 2]), etalons=SHAPES, task="tuple recognition", tmin=40, tmax=90, pulses=5,
        subsets=[[1, 2], [3, 2]],
    )
    assert recognised.tuple == 2
    cut = planted(STARTS, [0] * 5, noise=2, cuts=[(0, 7), (3, 7), (0, 7), (0, 7), (0, 7)])
    found = brimolax.process(cut, etalons=SHAPES, candidates=[1], task=1, tmin=40, tmax=90, pulses=5, lost_data=50)
    assert (found.begins[1], found.ends[1]) == (3, 7)
    assert found.positions.tolist() == STARTS


def test_samples_of_any_integer_or_float_dtype_give_the_same_chain():
    samples = planted(STARTS, [2, 0, 2, 1, 0])
    arguments = dict(etalons=SHAPES, task=1, tmin=40, tmax=90)
    expected = found_fields(brimolax.process(samples, **arguments))
    read_only = np.frombuffer(samples.tobytes(), dtype=np.int16)
    for given in (read_only, samples.astype(">i2"), samples.astype(np.float64), samples.tolist(), samples[::-1][::-1]):
        assert found_fields(brimolax.process(given, **arguments)) == expected
    wide = np.zeros((3, 16), dtype=np.int16)
    wide[:, ::2] = SHAPES
    assert found_fields(brimolax.process(samples, **{**arguments, "etalons": wide[:, ::2]})) == expected
    assert found_fields(brimolax.process(samples, **{**arguments, "etalons": SHAPES.astype(np.int64)})) == expected


LENGTH = dict(tmin=40, tmax=181)
REFUSED = [
    (dict(series=np.zeros((2, 3))), "series: a one-dimensional array is needed, not one of shape (2, 3)"),
    (dict(series=[0, 0, 1.5]), "series: index 2: '1.5' is not a whole number"),
    (dict(series=[0, 0, 0, np.nan]), "series: index 3: 'nan' is not a number"),
    (dict(series=[0, 40000]), "series: index 1: '40000' is past the 16-bit range -32768..32767"),
    (dict(series=[]), "series: the series is empty"),
    (dict(series=np.zeros(40000, np.int16)), "series: 40000 samples; a series holds at most 32767"),
    (dict(series=np.zeros(10, np.int16)), "series: 10 samples, fewer than an etalon's 20"),
    (dict(etalons=np.zeros(20, np.int16)), "etalons: a two-dimensional array is needed, not one of shape (20,)"),
    (dict(etalons=np.zeros((0, 20), np.int16)), "etalons: no etalon given"),
    (dict(etalons=np.zeros((2, 0), np.int16)), "etalons: etalons of no samples"),
    (dict(tmin=0), "tmin: 0 is out of range 1..65535"),
    (dict(tmin=50, tmax=40), "tmax: 40 is below tmin 50"),
    (dict(tmin=5, tmax=10), "tmax: 10 is below the etalon length 20"),
    (dict(tmin=2**40), "tmin: 1099511627776 is past the 32-bit range"),
    (dict(pulses=40), "pulses: 40 is outside 6..30, the numbers of pulses 1200 samples hold"),
    (dict(pulses=0), "pulses: 0 is outside 6..30, the numbers of pulses 1200 samples hold"),
    (dict(task="bogus"), "task: 'bogus' is not one of 'detection', 'recognition'"),
    (dict(task=3), "task: 3 is not one of 1, 2, 4, 64, 48, 36, 40"),
    (dict(lost_data=101), "lost_data: 101 is out of range 0..100"),
    (dict(subset_proceeding=0), "subset_proceeding: 0 is not 1 or 2"),
    (dict(candidates=[21]), "candidates: etalon 21 is not one of the etalons 1..20"),
    (dict(candidates=[]), "candidates: no etalon given"),
    (dict(alphabets=[[1, 2]]), "alphabets: only alphabet recognition (task 48) uses them"),
    (dict(task=48), "alphabets: none given; alphabet recognition (task 48) needs them"),
    (dict(task=48, alphabets=[[1], []]), "alphabets: alphabet 2: no etalon given"),
    (dict(task=36, subset=[1, 0]), "subset: etalon 0 is not one of the etalons 1..20"),
    (dict(task=40), "subsets: none given; tuple recognition (task 40) needs them"),
    (dict(task=40, subsets=[[1, 2]], candidates=[1]), "candidates: alphabet and tuple tasks take their etalons"),
]


@pytest.mark.parametrize("arguments, says", REFUSED, ids=[says for _, says in REFUSED])
def test_what_the_engine_cannot_take_is_refused_naming_the_argument(arguments, says):
    given = dict(series=brimolax.make_series().noisy, task=1, **LENGTH)
    given.update(arguments)
    with pytest.raises(ValueError) as refused:
        brimolax.process(given.pop("series"), **given)
    assert str(refused.value).startswith(says)


def test_samples_too_large_for_the_sums_are_refused_with_the_factor_that_fits():
    loud = planted(STARTS, [2, 0, 2, 1, 0], noise=2).astype(np.int32) * 300
    etalons = SHAPES.astype(np.int32) * 300
    with pytest.raises(ValueError) as refused:
        brimolax.process(loud.clip(-32768, 32767), etalons=etalons, task=1, tmin=40, tmax=90)
    message = str(refused.value)
    assert message.startswith("series: samples too large for the 32-bit sums")
    factor = int(message.rsplit("divide the series and the etalons by ", 1)[1].split()[0])
    # Truncated toward zero: no sample grows in size.
    fits = brimolax.process((loud / factor).astype(np.int16), etalons=(etalons / factor).astype(np.int16), task=1,
                            tmin=40, tmax=90)
    assert fits.positions.tolist() == STARTS


@pytest.mark.parametrize(
    "arguments",
    [dict(series="0,1,2"), dict(series=[True, False] * 20), dict(tmin=40.0), dict(pulses="5"), dict(candidates=3),
     dict(subsets=[1, 2])],
    ids=str,
)
def test_values_of_the_wrong_kind_are_type_errors(arguments):
    given = dict(series=brimolax.make_series().noisy, task=1, **LENGTH)
    given.update(arguments)
    with pytest.raises(TypeError):
        brimolax.process(given.pop("series"), **given)


def test_the_cli_processes_files_as_the_module_processes_arrays(in_folder):
    samples = planted(STARTS, [2, 0, 2, 1, 0])
    np.savetxt("recording.csv", samples, fmt="%d")
    np.save("recording.npy", samples.astype(np.float64))
    np.save("shapes.npy", SHAPES)
    np.savetxt("shapes.csv", SHAPES, fmt="%d", delimiter=",")
    module = brimolax.process(samples, etalons=SHAPES, task=1, tmin=40, tmax=90, pulses=5)
    for series, etalons in (("recording.csv", "shapes.npy"), ("recording.npy", "shapes.csv")):
        ran = cli("process", "--series", series, "--etalons", etalons, "--task", 1, "--tmin", 40, "--tmax", 90,
                  "--pulses", 5)
        assert ran.status == 0, ran.err
        line = json.loads(ran.out)
        assert line["found"] == found_fields(module)
        assert line["chains"]["list"] == [chain_fields(c) for c in module.chains]
        assert line["result"] == module.result
