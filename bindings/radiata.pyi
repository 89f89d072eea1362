# Type stubs of the module radiata: growth and yield of even-aged radiata pine plantation stands.
# All values per hectare on a net stocked area basis; units in the names: m, years (yr), stems/ha
# (sph), m2/ha, cm, m3/ha, m3/ha/yr.
from typing import Any, Iterable, Iterator, Literal, Mapping, Optional, Union

import numpy
import numpy.typing
import pandas

__version__: str

# The columns of a yield table's rows and of a summary's, in order.
YIELD_COLUMNS: tuple[str, ...]
SUMMARY_COLUMNS: tuple[str, ...]

# A value of a table: a text (stand_id, regime, row, status), a float holding a single-precision
# value, or None for an empty cell.
_Cell = Union[str, float, None]

# The stands: a pandas.DataFrame with the stand list's columns, or an iterable of rows: mappings
# (dicts, pandas Series) or the named tuples of DataFrame.itertuples().
_Stands = Union[pandas.DataFrame, Iterable[Any]]
_Regimes = Iterable[Mapping[str, Any]]
# A table of columns without pandas: the column's name, then its values.
_Arrays = dict[str, numpy.typing.NDArray[Any]]

class ModelRangeError(ArithmeticError):
    """A projection left the range the model can compute."""

    error_number: int  # the model's error number: 5, 6 or 11
    age_yr: Optional[float]  # years: where the stand stopped; None before it had an age
    stand_id: Optional[str]
    regime: Optional[str]
    def __init__(
        self,
        message: str,
        error_number: int,
        age_yr: Optional[float] = ...,
        stand_id: Optional[str] = ...,
        regime: Optional[str] = ...,
    ) -> None: ...

def yield_table(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
    on_stop: Literal["raise", "keep"] = ...,
) -> list[dict[str, _Cell]]:
    """The yield table of every stand under every regime: a row per stand, regime and age."""

def summary(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
) -> list[dict[str, _Cell]]:
    """A row per stand and regime: status, end figures and the culmination of MAI."""

def yield_frame(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
    on_stop: Literal["raise", "keep"] = ...,
) -> pandas.DataFrame:
    """The yield table as a pandas.DataFrame, built column by column."""

def yield_arrays(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
    on_stop: Literal["raise", "keep"] = ...,
) -> _Arrays:
    """The yield table's columns as NumPy arrays."""

def iter_yield_frames(
    stands: _Stands,
    regimes: _Regimes,
    *,
    chunk_stands: int = ...,
    jobs: Optional[int] = ...,
    on_stop: Literal["raise", "keep"] = ...,
) -> Iterator[pandas.DataFrame]:
    """The yield table a frame at a time, each of the rows of chunk_stands stands, in order."""

def summary_frame(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
) -> pandas.DataFrame:
    """The summary as a pandas.DataFrame."""

def summary_arrays(
    stands: _Stands,
    regimes: _Regimes,
    *,
    jobs: Optional[int] = ...,
) -> _Arrays:
    """The summary's columns as NumPy arrays."""

class Stand:
    """A stand, described once and then grown and thinned a step at a time."""

    def __init__(
        self,
        /,
        site_index_m: Optional[Union[float, str]] = ...,
        age_yr: Optional[Union[float, str]] = ...,
        top_height_m: Optional[Union[float, str]] = ...,
        stocking_sph: Optional[Union[float, str]] = ...,
        ba_m2_ha: Optional[Union[float, str]] = ...,
        *,
        stand_id: Optional[object] = ...,
    ) -> None: ...
    @property
    def stand_id(self) -> Optional[str]: ...
    @property
    def site_index_m(self) -> float: ...  # m: top height at age 20
    @property
    def age_yr(self) -> float: ...  # years
    @property
    def top_height_m(self) -> float: ...  # m
    @property
    def stocking_sph(self) -> float: ...  # stems/ha
    @property
    def ba_m2_ha(self) -> float: ...  # m2/ha
    @property
    def mean_dbh_cm(self) -> float: ...  # cm
    @property
    def volume_m3_ha(self) -> float: ...  # m3/ha
    @property
    def estimates(self) -> dict[str, float]: ...  # the values estimated when described
    @property
    def removed(self) -> Optional[dict[str, Optional[float]]]: ...  # of the thinning that left it
    def grow(self, /, years: int = ...) -> Stand:
        """The stand `years` years later (earlier for fewer than 0)."""
    def thin(
        self,
        /,
        stocking_sph: Optional[float] = ...,
        ba_m2_ha: Optional[float] = ...,
        remove_ba_pct: Optional[float] = ...,
    ) -> Stand:
        """The stand thinned at its age to the residual given."""
    def as_dict(self, /) -> dict[str, Union[str, float, None]]:
        """The stand's values, keyed as a yield table's columns."""
