#pragma once
// The folder dialog is a COM client and asks for a single-threaded apartment on the
// thread that shows it. Nothing before the dialog needs COM, so ole32 is loaded, from
// System32, and the apartment entered only when the dialog first opens.

namespace wizard {

// Enters a single-threaded apartment on the calling thread, once; it lasts as long as the
// thread, as the dialog may open again. False when COM is missing or the thread is in a
// multi-threaded apartment already: the dialog then goes without what needs one.
bool EnterComApartment();

}  // namespace wizard
