/*
 * Holds the table of verbs, tying each name to its run function, argument synopsis and help line.
 * Callers get it as a span over a constant array that lasts as long as the program, so the view
 * stays valid.
 */
#include "units/verbs.h"

namespace {

constexpr Verb verb_table[] = {
    {"import", run_import, "FILE N [--title TEXT] [--force] [--spanish-first]",
     "make UNITN.DAT from a UTF-8 text, TSV or CSV file"},
    {"export", run_export, "N", "print UNITN.DAT as UTF-8 tab-separated lines"},
    {"check", run_check, "[N...]", "say what the drill will do with each unit, and why"},
    {"list", run_list, "[--json]", "show every unit: number, title, layout, items, problems"},
    {"progress", run_progress, "[--json]", "show the scores of the drills taken"},
    {"review", run_review, "[N] [--size K] [--force]",
     "make UNITN.DAT (19 unless given) of the K items most due"},
    {"update", run_update, "[--check] [--force N|FILE]...",
     "bring unchanged shipped lessons to the new edition"},
};

}  // namespace

std::span<const Verb> verbs() { return verb_table; }
