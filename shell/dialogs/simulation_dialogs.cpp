/*
 * Lets the user edit the location parameters of the simulation and choose the graph to show. The
 * location dialog walks one table of fields both to fill the controls and to read them into a
 * local LocationParameters, which setLocationParameters then judges as a whole. The two statistics
 * dialogs share one procedure, told by a flag whether the recognition controls exist; it follows
 * clicks in copies of the state and at OK hands them to setGraphChoice in one piece.
 */
#include "shell/dialogs/simulation_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "resources/dialog_templates.h"
#include "shell/dialogs/dialog_fields.h"
#include "shell/rules/graph_choice.h"
#include "shell/rules/simulation_values.h"
#include "state/app_state.h"

namespace {

// The pointer to member ties a control to the value it edits, so showing and reading back cannot
// get out of step.
struct LocationField {
    int controlId;
    const char* label;
    uint16_t LocationParameters::*field;
};

// In the order OK reads them back.
constexpr LocationField kLocationFields[] = {
    {kCtlPulsesFrom, "from", &LocationParameters::wMinPulsesInput},
    {kCtlPulsesTo, "to", &LocationParameters::wMaxPulsesInput},
    {kCtlPulsesIncrement, "incr.", &LocationParameters::wPulsesIncrement},
    {kCtlNoiseInitialLevel, "Initial Level", &LocationParameters::wNoiseInitialLevel},
    {kCtlNoiseSteps, "Number of Steps in Simulation", &LocationParameters::wNoiseSteps},
    {kCtlNoiseIncrement, "Noise Increment per Step", &LocationParameters::wNoiseIncrement},
    {kCtlRepeats, "Number of Repeats", &LocationParameters::wRepeats},
};

class LocationParametersProcedure : public DialogProcedure {
public:
    LocationParametersProcedure(Host& host, AppState& state) : host_(host), state_(state) {}

    void initDialog(DialogControls& controls) override {
        const SimulationDialogValues shown = simulationDialogInputs(state_);
        for (const LocationField& f : kLocationFields) controls.setText(f.controlId, std::to_string(shown.*f.field));
    }

    void command(DialogControls& controls, int controlId) override {
        answerOkOrCancel(controls, controlId, state_.dwDialogAccepted, [&] { return accept(controls); });
    }

private:
    // The first field that cannot be read ends the loop, and the state is not touched until the
    // whole set is passed to setLocationParameters.
    bool accept(const DialogControls& controls) {
        LocationParameters location;
        for (const LocationField& f : kLocationFields) {
            const auto value = readNumberControl(host_, controls, f.controlId, f.label, kLocationValueRange);
            if (!value) return false;
            // The cast relies on kLocationValueRange lying within 0..65535; a 65536 let through
            // would become 0.
            location.*f.field = uint16_t(*value);
        }
        if (const SettingProblem problem = setLocationParameters(location, state_)) {
            refuseDialogValue(host_, "The simulation cannot run: " + problem.text + ".");
            return false;
        }
        return true;
    }

    Host& host_;
    AppState& state_;
};

// handling_ is 1 for the restoring, 2 for the detection and 3 for the recognition error; view_ is
// 1 for componentwise and 2 for summary.
class StatisticsProcedure : public DialogProcedure {
public:
    StatisticsProcedure(Host& host, AppState& state, bool recognition)
        : host_(host),
          state_(state),
          recognition_(recognition),
          handling_(state.dwHandlingCase),
          view_(state.dwViewCase),
          fixed_(state.dwFixedUpperBound),
          boundsIncluded_(state.dwBoundsIncluded) {}

    void initDialog(DialogControls& controls) override {
        controls.setChecked(kCtlSummaryView, view_ == 2);
        controls.setChecked(kCtlComponentwise, view_ != 2);
        // Without the recognition controls a stored case 3 is shown as restoring error, so one
        // button is set in either dialog. handling_ itself does not change until a click.
        const bool recognitionShown = recognition_ && handling_ == 3;
        controls.setChecked(kCtlDetectionError, handling_ == 2);
        if (recognition_) controls.setChecked(kCtlRecognitionError, recognitionShown);
        controls.setChecked(kCtlRestoringError, handling_ != 2 && !recognitionShown);
        controls.setChecked(kCtlFixedUpperBound, fixed_ != 0);
        char bound[40];
        // Five significant digits: 0.123456 is shown as 0.12346, and with the bound fixed that
        // shown text is what OK reads back.
        std::snprintf(bound, sizeof bound, "%.5g", state_.UpperBound);
        controls.setText(kCtlUpperBound, bound);
        if (recognition_) controls.setChecked(kCtlBoundsIncluded, boundsIncluded_ != 0);
    }

    void command(DialogControls& controls, int controlId) override {
        switch (controlId) {
            case kCtlRestoringError:
                handling_ = 1;
                break;
            case kCtlDetectionError:
                handling_ = 2;
                break;
            case kCtlRecognitionError:
                handling_ = 3;
                break;
            case kCtlComponentwise:
                view_ = 1;
                break;
            case kCtlSummaryView:
                view_ = 2;
                break;
            case kCtlFixedUpperBound:
                fixed_ = controls.isChecked(controlId) ? 1 : 0;
                break;
            case kCtlBoundsIncluded:
                boundsIncluded_ = controls.isChecked(controlId) ? 1 : 0;
                break;
            case kDialogCancel:
                controls.endDialog();
                break;
            case kDialogOk:
                if (accept(controls)) controls.endDialog();
                break;
            default:
                break;
        }
    }

private:
    bool accept(const DialogControls& controls) {
        // boundsIncluded starts as nullopt and is filled only with the recognition controls, so
        // setGraphChoice can tell a choice that was not offered from one left unchecked. The upper
        // bound starts as the state's own, which is passed on when the bound is not fixed.
        GraphChoice choice{handling_, view_, fixed_ != 0, state_.UpperBound, std::nullopt};
        if (recognition_) choice.boundsIncluded = boundsIncluded_ != 0;
        if (choice.fixedUpperBound) {
            const auto text = readControlText(host_, controls, kCtlUpperBound, "upper bound");
            if (!text) return false;
            // strtod stops at the first character it cannot use: "2.5x" gives 2.5, and text
            // without a number gives 0, which is below the least bound accepted.
            choice.upperBound = std::strtod(text->c_str(), nullptr);
        }
        if (const SettingProblem problem = setGraphChoice(choice, state_)) {
            refuseDialogSetting(host_, "upper bound", problem);
            return false;
        }
        return true;
    }

    Host& host_;
    AppState& state_;
    bool recognition_;
    int32_t handling_, view_, fixed_, boundsIncluded_;
};

}  // namespace

void locationParametersDialog(Host& host, AppState& state) {
    LocationParametersProcedure procedure(host, state);
    host.dialogBox(*findDialogTemplate(kDialogLocationParameters), procedure);
}

void statisticsDialog(Host& host, AppState& state) {
    StatisticsProcedure procedure(host, state, false);
    host.dialogBox(*findDialogTemplate(kDialogStatistics), procedure);
}

void statisticsRecognitionDialog(Host& host, AppState& state) {
    StatisticsProcedure procedure(host, state, true);
    host.dialogBox(*findDialogTemplate(kDialogStatisticsRecognition), procedure);
}
