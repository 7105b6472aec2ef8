#pragma once
// Showing and reading the values of dialog controls: numbers as signed decimal text,
// lists of etalon numbers joined by commas. Texts are read back into fixed buffers; a
// text that does not fit is refused with a message naming the field, never cut, and a
// number that does not fit the width of its field is refused the same way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/rules/setting_problem.h"

class Host;
class DialogControls;

// Characters (the terminating zero included) a number field is read back into, and the
// lists of the series-structure and required-etalons dialogs are built and read in.
constexpr std::size_t kNumberTextBuffer = 100;
constexpr std::size_t kSequenceTextBuffer = 2100;
constexpr std::size_t kRequiredTextBuffer = 100;

// The decimal integer at `position` (leading blanks, an optional sign, then digits; 0
// when there are none); `position` moves past what was read. Digits beyond the range of
// 64 bits saturate, so an absurd number still reads as out of range, never wraps.
int64_t readDecimal(std::string_view text, std::size_t& position);
int64_t readDecimal(std::string_view text);

// "3,0,25"; empty for no entries.
std::string joinEtalonList(const uint16_t* entries, std::size_t count);

// Entry by entry: a number, then the separator after it, a comma or blanks (a blank
// separates like a comma); what is not a number reads 0. The entries the text holds, at
// most `most`; none when a number does not fit 16 bits.
std::optional<std::basic_string<uint16_t>> readEtalonEntries(std::string_view text, std::size_t most);

// `count` entries as readEtalonEntries reads them; entries past the end of the text read
// 0. False when a number does not fit 16 bits (the entries are then unchanged).
bool readEtalonList(std::string_view text, uint16_t* entries, std::size_t count);

// The text of a control, or nothing (with a message naming `label`) when it does not fit
// `buffer` characters with its terminating zero.
std::optional<std::string> readControlText(Host& host, const DialogControls& controls, int controlId, const char* label,
                                           std::size_t buffer = kNumberTextBuffer);

// The number in a control when it lies in the range of its setting; otherwise a
// message naming `label` and the range, and nothing.
std::optional<int64_t> readNumberControl(Host& host, const DialogControls& controls, int controlId, const char* label,
                                         SettingRange range);

// A refusal of a dialog value: a warning box with this caption, the dialog stays open.
void refuseDialogValue(Host& host, const std::string& text);
// A rule's refusal, after the label of the field it names: "\"label\": what is wrong."
void refuseDialogSetting(Host& host, const char* label, const SettingProblem& problem);

// OK and Cancel of a dialog whose values are taken on OK: Cancel ends it unaccepted; OK
// ends it accepted once `accept` has taken the values, and leaves it open when it refused.
void answerOkOrCancel(DialogControls& controls, int controlId, int32_t& accepted, const std::function<bool()>& accept);
