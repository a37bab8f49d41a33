// Recording a run: every read of the keys, the pointer and the calendar
// that found something, and each frame's clock, noted as the frames read
// them and written whole, with the battle they started from, at every
// turn's start and at the end.
#pragma once
#include <string>

namespace keep {

// Starts noting from the battle as it stands. False with the reason in
// *error when the file cannot be written.
bool Start_Recording(const std::string& path, bool aids_on, std::string* error);
bool Recording();
// A frame begins (the one before it has ended).
void Recording_Frame_Starts();
// Writes the file as it stands: the frame under way counts as ended.
bool Write_Recording(std::string* error);
// Stops noting; the sources are as before Start_Recording.
void Stop_Recording();

}  // namespace keep
