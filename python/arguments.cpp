/*
 * Checks Python arguments and converts them for the engine, raising a TypeError or ValueError that
 * names the argument. Etalon numbers come out either as text, where an int of any size passes, or
 * as int32_t, where one out of range is refused; both go through asInt, and lists and groups
 * through asSequence. samplesOf points into the caller's array when readInPlace accepts its layout
 * and otherwise makes a checked int16 copy. In both cases Samples::keep holds the array that owns
 * the memory behind data.
 */
#include "python/arguments.h"

#include <climits>
#include <sstream>

#include "cli/sample_files.h"

namespace py = pybind11;

namespace {

std::string typeName(py::handle value) {
    return py::str(py::type::handle_of(value).attr("__name__"));
}

// The value as a Python int: ints and NumPy integers pass (by __index__), bools do not.
py::int_ asInt(py::handle value, const char* name) {
    // A bool is a Python int and has __index__ too, so it must be turned away by name.
    if (PyBool_Check(value.ptr()) || !PyIndex_Check(value.ptr()))
        throw py::type_error(std::string(name) + " must be an int, not " + typeName(value));
    return py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
}

// Strings are sequences too, but never of numbers.
py::iterator asSequence(py::handle value, const char* name, const char* of) {
    // Sets and generators fail PySequence_Check and are refused as well.
    if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) || !PySequence_Check(value.ptr()))
        throw py::type_error(std::string(name) + " must be a sequence of " + of + ", not " + typeName(value));
    return py::iter(value);
}

std::string shapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t d = 0; d < array.ndim(); ++d) text += (d ? ", " : "") + std::to_string(array.shape(d));
    // Written as Python writes a tuple: (5,) for one dimension, (2, 3) for two.
    return text + (array.ndim() == 1 ? ",)" : ")");
}

template <class T>
std::string valueText(T value) {
    std::ostringstream text;
    // 17 significant digits tell any two doubles apart, so the message shows the value that was
    // refused.
    text.precision(17);
    text << value;
    return text.str();
}

// Every value checked and cut to a sample, read as T (which holds every value of the dtype).
template <class T>
void copySamples(const py::array& array, const char* name, int dimensions, Samples& s) {
    // Gives adjacent values in row order whatever the strides of the input, so a single index runs
    // through both arrays.
    const auto values = py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(array);
    py::array_t<int16_t> copy(std::vector<py::ssize_t>(array.shape(), array.shape() + dimensions));
    const T* in = values.data();
    int16_t* out = copy.mutable_data();
    for (py::ssize_t i = 0; i < copy.size(); ++i) {
        if (const std::string problem = sampleFromNumber(double(in[i]), valueText(in[i]), out[i]); !problem.empty()) {
            const std::string index =
                dimensions == 1 ? std::to_string(i)
                                : "(" + std::to_string(i / s.columns) + ", " + std::to_string(i % s.columns) + ")";
            throw py::value_error(std::string(name) + ": index " + index + ": " + problem);
        }
    }
    // out points into copy, which would be freed on return without this reference.
    s.keep = copy;
    s.data = out;
    s.rowStride = s.columns;
    s.copied = true;
}

// The engine reads rows of adjacent int16 samples wherever the rows lie.
bool readInPlace(const py::array& array, int dimensions) {
    if (!py::isinstance<py::array_t<int16_t>>(array)) return false;
    // Strides are in bytes, and 2 means adjacent samples. A single column is never stepped over,
    // so its stride does not matter.
    if (array.shape(dimensions - 1) > 1 && array.strides(dimensions - 1) != 2) return false;
    if (dimensions == 1) return true;
    // Rows may lie apart but must follow one another forwards by whole samples: a[::2] on a
    // two-dimensional array is read in place, a[:, ::2] is copied.
    return array.shape(0) <= 1 || (array.strides(0) >= 0 && array.strides(0) % 2 == 0);
}

}  // namespace

std::string numberText(py::handle value, const char* name) {
    return py::str(asInt(value, name));
}

int32_t wholeNumber(py::handle value, const char* name) {
    const py::int_ number = asInt(value, name);
    int overflow = 0;
    // Too large a value sets overflow rather than raising Python's own error, so the message below
    // can name the argument and show the digits.
    const long long v = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow != 0 || v < INT32_MIN || v > INT32_MAX) {
        const std::string digits = py::str(py::handle(number)).cast<std::string>();
        throw py::value_error(std::string(name) + ": " + digits + " is past the 32-bit range");
    }
    return int32_t(v);
}

std::string numbersText(py::handle value, const char* name) {
    std::string text;
    // [3, 5] becomes "3,5"; an empty sequence gives an empty text.
    for (py::handle item : asSequence(value, name, "etalon numbers"))
        text += (text.empty() ? "" : ",") + numberText(item, name);
    return text;
}

std::vector<int32_t> wholeNumbers(py::handle value, const char* name) {
    std::vector<int32_t> numbers;
    for (py::handle item : asSequence(value, name, "etalon numbers")) numbers.push_back(wholeNumber(item, name));
    return numbers;
}

std::string groupsText(py::handle value, const char* name) {
    std::string text;
    for (py::handle group : asSequence(value, name, "sequences of etalon numbers"))
        text += (text.empty() ? "" : ";") + numbersText(group, name);
    return text;
}

std::vector<std::vector<int32_t>> wholeNumberGroups(py::handle value, const char* name) {
    std::vector<std::vector<int32_t>> groups;
    for (py::handle group : asSequence(value, name, "sequences of etalon numbers"))
        groups.push_back(wholeNumbers(group, name));
    return groups;
}

Samples samplesOf(py::handle value, const char* name, int dimensions) {
    // An array is read as it is; only other values go through numpy.asarray (an import
    // lookup and a call, for nothing when the caller already has an array).
    const py::array array = py::isinstance<py::array>(value)
                                ? py::reinterpret_borrow<py::array>(value)
                                : py::array(py::module_::import("numpy").attr("asarray")(value));
    const char kind = array.dtype().kind();
    // Bools, complex numbers and objects have other kinds and stop here. Floats go on to
    // copySamples, where each value is checked.
    if (kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(std::string(name) + ": whole numbers are needed, not " +
                             py::str(array.dtype().attr("name")).cast<std::string>() + " values");
    if (array.ndim() != dimensions)
        throw py::value_error(std::string(name) + ": a " + (dimensions == 1 ? "one" : "two") +
                              "-dimensional array is needed, not one of shape " + shapeText(array));
    Samples s;
    s.rows = array.shape(0);
    s.columns = dimensions == 2 ? array.shape(1) : 1;
    if (readInPlace(array, dimensions)) {
        s.keep = array;
        s.data = static_cast<const int16_t*>(array.data());
        // Bytes become samples: every second row of a 6-column array has a stride of 24 bytes,
        // hence 12. A single row's stride was not checked by readInPlace, so the column count is
        // used instead.
        s.rowStride = dimensions == 2 && s.rows > 1 ? array.strides(0) / 2 : s.columns;
        return s;
    }
    if (kind == 'f')
        copySamples<double>(array, name, dimensions, s);
    else if (kind == 'u')
        copySamples<uint64_t>(array, name, dimensions, s);
    else
        copySamples<int64_t>(array, name, dimensions, s);
    return s;
}
