#pragma once
// The places of the lesson program: each screen returns the next one.
enum class Place {
  start_up,
  title,
  main_menu,
  editor_notice,
  program_information,
  parameters,
  set_menu,
  unit_prompt,
  lesson_start,
  item_screen,
  rules_screen,
  phonetic_guide,
  end_of_lesson,
  recovery,  // shows the message of App::error_number
  quit,
};

// Raised by the escape check (M): abandon everything, go to the main menu.
struct ToMainMenu {};
