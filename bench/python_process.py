"""process() called from Python against the same call in brimolax_bench (ProcessGivenSeries,
bench/given_process_bench.cpp): on both sides the series make_series(series_type=T, task=4)
makes (1200 samples, noise 20, pulses of any of the 20 etalons), the program's etalons,
joint detection and identification, a known and an unknown number of pulses. The ratio is
what the Python call adds. Processor time, medians of pairs timed in turn; build in
Release first.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_process.py build/release/brimolax_bench
"""

import json
import statistics
import subprocess
import sys
import time
import timeit

import brimolax

# The C++ benchmark, the series type make_series makes, and whether the count is given.
CASES = [
    ("ProcessGivenSeries/1/1", 1, True),
    ("ProcessGivenSeries/4/0", 4, False),
]
REPETITIONS = 15


def python_timer(series_type, known):
    """One timing of the Python call: processor seconds per call over about 0.2 s of calls."""
    series = brimolax.make_series(series_type=series_type, task=4)
    pulses = series.quantity if known else None

    def call():
        brimolax.process(series.noisy, task=4, tmin=series.tmin, tmax=series.tmax, pulses=pulses)

    timer = timeit.Timer(call, timer=time.process_time)
    number = max(1, int(0.2 / (timer.timeit(number=3) / 3)))
    return lambda: timer.timeit(number=number) / number


def cpp_time(bench, name):
    """One timing of the C++ benchmark: processor seconds per call over about 0.2 s of calls."""
    ran = subprocess.run(
        [bench, f"--benchmark_filter=^{name}$", "--benchmark_min_time=0.2", "--benchmark_format=json"],
        capture_output=True, text=True, check=True,
    )
    result = json.loads(ran.stdout)["benchmarks"][0]
    scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[result["time_unit"]]
    return result["cpu_time"] * scale


if __name__ == "__main__":
    # Processor time, not wall time: on a loaded machine the wall time is mostly waiting.
    # The two sides in turn, so that what load still changes falls on both alike; the
    # ratio is taken pair by pair.
    for name, series_type, known in CASES:
        python_time = python_timer(series_type, known)
        pairs = [(cpp_time(sys.argv[1], name), python_time()) for _ in range(REPETITIONS)]
        cpp = statistics.median(c for c, _ in pairs)
        python = statistics.median(p for _, p in pairs)
        ratio = statistics.median(p / c for c, p in pairs)
        print(f"{name}: C++ {cpp * 1e3:.3f} ms, Python {python * 1e3:.3f} ms, ratio {ratio:.2f} (median of {REPETITIONS} pairs)")
