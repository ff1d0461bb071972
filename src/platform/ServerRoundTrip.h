#pragma once

namespace kivrel::platform {

// A question to the application's own display server connection, sent
// without waiting for it: its answer means the server has done everything
// asked before it (a frame's copy, say). The answer is looked for on later
// turns of the event loop, never waited on. GUI thread only.
class ServerRoundTrip {
public:
    ServerRoundTrip() = default;
    ~ServerRoundTrip();
    ServerRoundTrip(const ServerRoundTrip&) = delete;
    ServerRoundTrip& operator=(const ServerRoundTrip&) = delete;

    // Sends the question; false where the application has no display server
    // connection to ask (another display system): nothing is then pending.
    bool ask();
    // Whether a question is out and its answer not taken yet.
    bool pending() const { return m_question != 0; }
    // Whether the answer to the pending question is in; once it is, the
    // question is done with.
    bool answered();
    // Drops the pending question, its answer unread.
    void forget();

private:
    // The question's sequence number on the connection; 0 when none.
    unsigned int m_question = 0;
};

} // namespace kivrel::platform
