// The process's standard streams, made safe first thing at start.
//
// A program started with standard input, output or error closed (`quorlane 2>&-`, as some
// launchers start programs) would get its next file or socket on that descriptor: with the X
// connection on descriptor 2, the first warning would be written into the connection and the
// program would hang there with the keyboard held. A write to standard error that goes to a
// pipe whose reader has gone would raise SIGPIPE and end the program on the spot, the lock file
// left behind. A line on standard error is worth neither: it is written where it can be, and a
// failed write is ignored.
#pragma once

namespace quorlane {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed (0 for reading, 1 and 2
// for writing); open ones are left as they are. Call it before anything opens a file or a
// socket. False when /dev/null cannot be opened for a closed one.
bool openClosedStandardStreams();

// From now on a write to a pipe or socket whose reader has gone fails with EPIPE instead of
// ending the process. Programs started from here (the browser) get the default action back.
void ignoreBrokenPipes();

}  // namespace quorlane
