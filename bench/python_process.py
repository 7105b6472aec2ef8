"""process() called from Python against the same processing in brimolax_bench: the default
series (1200 samples, noise 20, pulses of any of the 20 etalons, whole), all 20 etalons as
candidates, a known and an unknown number of pulses. Medians of repeated timings, side by
side with the C++ benchmark's median; build both in Release first.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_process.py build/release/brimolax_bench
"""

import json
import statistics
import subprocess
import sys
import timeit

import brimolax

# The C++ benchmark, the series type make_series makes, and whether the count is given.
CASES = [
    ("DefaultSeriesBench/DetectKnownNumber/100", 1, True),
    ("UnknownNumberSeriesBench/DetectUnknownNumber/100", 4, False),
]
REPETITIONS = 15


def python_median(series_type, known):
    series = brimolax.make_series(series_type=series_type, task=4)
    pulses = series.quantity if known else None

    def call():
        brimolax.process(series.noisy, task=4, tmin=series.tmin, tmax=series.tmax, pulses=pulses)

    per_call = timeit.timeit(call, number=3) / 3
    number = max(1, int(0.2 / per_call))
    return statistics.median(timeit.timeit(call, number=number) / number for _ in range(REPETITIONS))


def cpp_median(bench, name):
    ran = subprocess.run(
        [bench, f"--benchmark_filter=^{name}$", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        capture_output=True, text=True, check=True,
    )
    for result in json.loads(ran.stdout)["benchmarks"]:
        if result.get("aggregate_name") == "median":
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[result["time_unit"]]
            return result["real_time"] * scale
    raise SystemExit(f"{name}: no median in the benchmark's output")


if __name__ == "__main__":
    for name, series_type, known in CASES:
        cpp = cpp_median(sys.argv[1], name)
        python = python_median(series_type, known)
        print(f"{name}: C++ {cpp * 1e3:.3f} ms, Python {python * 1e3:.3f} ms, ratio {python / cpp:.2f}")
