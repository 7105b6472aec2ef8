"""Brimolax from Python: etalons, series, the optimal chain of known pulses in any series,
and statistical simulations (whole, or sharded and merged). See each function's docstring."""

from typing import Callable, Iterable, Literal, Optional, Sequence, Union, overload

import numpy
import numpy.typing

IntArray = numpy.typing.NDArray[numpy.int16]
TableArray = numpy.typing.NDArray[numpy.int32]
Samples = numpy.typing.ArrayLike
Groups = Sequence[Sequence[int]]
TaskName = Literal[
    "detection",
    "recognition",
    "joint detection and identification",
    "series processing",
    "alphabet recognition",
    "tuple detection",
    "tuple recognition",
]

class Series:
    """A series as the program made it; positions count from 0, etalon numbers from 1."""

    @property
    def length(self) -> int: ...
    @property
    def tmin(self) -> int: ...
    @property
    def tmax(self) -> int: ...
    @property
    def impulse_size(self) -> int: ...
    @property
    def quantity(self) -> int: ...
    @property
    def min_pulses(self) -> int: ...
    @property
    def max_pulses(self) -> int: ...
    @property
    def noise_level(self) -> int: ...
    @property
    def series_type(self) -> int: ...
    @property
    def task_case(self) -> int: ...
    @property
    def pure(self) -> IntArray: ...
    @property
    def noisy(self) -> IntArray: ...
    @property
    def etalons(self) -> IntArray: ...
    @property
    def positions(self) -> IntArray: ...
    @property
    def begins(self) -> IntArray: ...
    @property
    def ends(self) -> IntArray: ...
    @property
    def min_positions(self) -> IntArray: ...
    @property
    def max_positions(self) -> IntArray: ...

class Chain:
    """A candidate chain of pulses as the chain list keeps it."""

    @property
    def distance(self) -> int: ...
    @property
    def count(self) -> int: ...
    @property
    def alphabet(self) -> int: ...
    @property
    def etalons(self) -> IntArray: ...
    @property
    def positions(self) -> IntArray: ...
    @property
    def begins(self) -> IntArray: ...
    @property
    def ends(self) -> IntArray: ...

class Result:
    """The restored chain of a series and the best candidate chains, best first."""

    @property
    def count(self) -> int: ...
    @property
    def etalons(self) -> IntArray: ...
    @property
    def positions(self) -> IntArray: ...
    @property
    def begins(self) -> IntArray: ...
    @property
    def ends(self) -> IntArray: ...
    @property
    def alphabet(self) -> int: ...
    @property
    def tuple(self) -> int: ...
    @property
    def groups(self) -> IntArray: ...
    @property
    def result(self) -> int: ...
    @property
    def distance(self) -> Optional[int]: ...
    @property
    def seeking(self) -> int: ...
    @property
    def chains(self) -> list[Chain]: ...

class Table:
    """The error table of a statistical simulation, [pulse count, noise level]."""

    @property
    def pulses(self) -> IntArray: ...
    @property
    def noise(self) -> IntArray: ...
    @property
    def restoring(self) -> TableArray: ...
    @property
    def detection(self) -> TableArray: ...
    @property
    def recognition(self) -> TableArray: ...
    @property
    def repeats(self) -> int: ...
    def csv(self) -> str: ...

class Partial:
    """What one slice of a sharded simulation leaves for merge()."""

    def __init__(self, text: str) -> None: ...
    @property
    def text(self) -> str: ...
    @property
    def slice(self) -> int: ...
    @property
    def slices(self) -> int: ...

def etalons() -> IntArray: ...
def make_series(
    *,
    run: int = 1,
    series_type: Optional[int] = None,
    task: Optional[int] = None,
    length: Optional[int] = None,
    tmin: Optional[int] = None,
    tmax: Optional[int] = None,
    pulses: Optional[int] = None,
    noise: Optional[int] = None,
    lost_data: Optional[int] = None,
    required: Optional[Sequence[int]] = None,
    alphabets: Optional[Groups] = None,
    current_alphabet: Optional[int] = None,
    subsets: Optional[Groups] = None,
    current_subset: Optional[int] = None,
    subset: Optional[Sequence[int]] = None,
    subset_mode: Optional[int] = None,
    subset_position: Optional[int] = None,
    subset_proceeding: Optional[int] = None,
) -> Series: ...
def process(
    series: Samples,
    *,
    task: Union[TaskName, int],
    tmin: int,
    tmax: int,
    pulses: Optional[int] = None,
    etalons: Optional[Samples] = None,
    candidates: Optional[Sequence[int]] = None,
    alphabets: Optional[Groups] = None,
    subset: Optional[Sequence[int]] = None,
    subsets: Optional[Groups] = None,
    lost_data: int = 0,
    subset_proceeding: int = 1,
) -> Result: ...
@overload
def simulate(
    *,
    threads: Optional[int] = None,
    progress: Optional[Callable[[int, int], object]] = None,
    shard: None = None,
    series_type: Optional[int] = None,
    task: Optional[int] = None,
    length: Optional[int] = None,
    tmin: Optional[int] = None,
    tmax: Optional[int] = None,
    pulses: Optional[int] = None,
    noise: Optional[int] = None,
    lost_data: Optional[int] = None,
    required: Optional[Sequence[int]] = None,
    alphabets: Optional[Groups] = None,
    current_alphabet: Optional[int] = None,
    subsets: Optional[Groups] = None,
    current_subset: Optional[int] = None,
    subset: Optional[Sequence[int]] = None,
    subset_mode: Optional[int] = None,
    subset_position: Optional[int] = None,
    subset_proceeding: Optional[int] = None,
    pulses_from: Optional[int] = None,
    pulses_to: Optional[int] = None,
    pulses_incr: Optional[int] = None,
    noise_initial: Optional[int] = None,
    noise_steps: Optional[int] = None,
    noise_incr: Optional[int] = None,
    repeats: Optional[int] = None,
) -> Table: ...
@overload
def simulate(
    *,
    threads: Optional[int] = None,
    progress: Optional[Callable[[int, int], object]] = None,
    shard: tuple[int, int],
    series_type: Optional[int] = None,
    task: Optional[int] = None,
    length: Optional[int] = None,
    tmin: Optional[int] = None,
    tmax: Optional[int] = None,
    pulses: Optional[int] = None,
    noise: Optional[int] = None,
    lost_data: Optional[int] = None,
    required: Optional[Sequence[int]] = None,
    alphabets: Optional[Groups] = None,
    current_alphabet: Optional[int] = None,
    subsets: Optional[Groups] = None,
    current_subset: Optional[int] = None,
    subset: Optional[Sequence[int]] = None,
    subset_mode: Optional[int] = None,
    subset_position: Optional[int] = None,
    subset_proceeding: Optional[int] = None,
    pulses_from: Optional[int] = None,
    pulses_to: Optional[int] = None,
    pulses_incr: Optional[int] = None,
    noise_initial: Optional[int] = None,
    noise_steps: Optional[int] = None,
    noise_incr: Optional[int] = None,
    repeats: Optional[int] = None,
) -> Partial: ...
def merge(parts: Iterable[Partial]) -> Table: ...
