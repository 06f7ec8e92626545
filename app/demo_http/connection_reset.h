// Resetting the connection that an HTTP request of an in-process server came on, so that the
// client sees the connection reset (ECONNRESET) instead of an answer. The server library keeps
// its sockets to itself: the socket is found among the process's open files by its two ports,
// told to drop its unsent data when it closes (which makes the close a reset), and replaced
// under its number by /dev/null, which the server then writes its answer into and closes as if
// it were the connection. Called from within the answer (after its headers went out), it cuts
// the answer off with a reset.
// On Windows the server's sockets cannot be found this way: there the answer is cut off by
// closing the connection instead (resetConnection says false).
#pragma once

namespace app {

// Resets the connection from the client's remotePort to the server's localPort. Call it on the
// thread that handles the request, before the handler returns. False when no such connection
// is open.
bool resetConnection(int localPort, int remotePort);

}  // namespace app
