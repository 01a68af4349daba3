#pragma once
// The information program: the colour file, five pages of text, then the lesson program.
struct Console;

// Shows the pages until the user leaves: by handing the console to PALIMO (after the last
// page, or M on pages 1 to 4) or by ending the program (X, Ctrl+C), which raises EndProgram.
// Every error shows page 1 again, in the colours of that moment. Never returns normally.
int run_notas2(Console&);
