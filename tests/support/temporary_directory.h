#pragma once
// Test support shared by the fixtures of both programs.
#include <string>

struct Console;

// A fresh temporary directory is the current one for the life of the object.
class TemporaryCurrentDirectory {
 public:
  TemporaryCurrentDirectory();
  ~TemporaryCurrentDirectory();
  TemporaryCurrentDirectory(const TemporaryCurrentDirectory&) = delete;
  TemporaryCurrentDirectory& operator=(const TemporaryCurrentDirectory&) = delete;

 private:
  std::string old_dir_;
  std::string dir_;
};

// Raised by the hand-over hook that record_hand_over installs, in place of the new program.
struct HandedOver {};

// start_program then records the name of the program it asked for and raises HandedOver.
void record_hand_over(Console&, std::string& handed_over_to);
