#pragma once
// Every answer of a drill, noted as it is given and kept in ANSWERS.LOG in one write
// when the drill is left: at its score screen, or by M, X, Ctrl+C, a signal or a
// failure. Keeping is silent: the drill goes on exactly as it would without the log.
#include "core/app.h"
#include "core/lesson.h"

// The first answer to the item on the screen in this run of the lesson; the retry after
// a help screen opened from a wrong answer, which has shown the answer, is not noted.
void note_answer(App&, const Item&, bool right);
// Appends the noted answers, if any, and forgets them.
void keep_noted_answers(App&);
