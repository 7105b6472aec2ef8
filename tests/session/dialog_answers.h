#pragma once
// A user's answer to any of the parameter dialogs, made at random: each edit control
// typed into with a sound value, an edge value or garbage, radio buttons and check boxes
// clicked, then OK, or now and then Cancel.
#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"
#include "session_random.h"

DialogAnswer randomDialogAnswer(const DialogTemplate& dialog, SessionRandom& random);
