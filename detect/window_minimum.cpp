#include "detect/window_minimum.h"

WindowMinimum startWindowMinimum(const int32_t* row, int32_t length, int32_t* words) {
    return WindowMinimum{row, words, words + length, 0, 0, INT32_MAX, -1};
}
