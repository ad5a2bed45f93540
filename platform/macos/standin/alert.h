// Stand-in for the modal alert and the application's modal loop.
#pragma once

namespace standin {

constexpr long NSModalResponseOK = 1000;
constexpr long NSModalResponseContinue = -1002;

// Callers expect a blocking message box with one "OK" button, titled p_title and showing p_text,
// during which timers of the modal-panel mode keep firing. There is no screen here: the title and
// the text go to standard error as "title: text", and the modal loop runs only while a timer of
// that mode keeps it alive (nobody can press "OK"). Returns the code that ended the loop:
// NSModalResponseOK when it ran out of timers, else the code given to stop_modal.
long alert_run_modal(const char *p_title, const char *p_text);

// Callers expect the running modal loop to end with p_code once the current timer handler returns.
void stop_modal_with_code(long p_code);

} // namespace standin
