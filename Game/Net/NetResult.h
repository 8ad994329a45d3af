#pragma once

// Outcome of a connection operation; 0 is success, the others are the cases
// the callers tell apart.
enum class NetResult {
    Ok = 0,
    BufferTooSmall,      // Receive, GetPlayerName: the size needed was returned; ask again
    NoMessage,           // Receive: nothing waits
    NotInitialised,      // no transport yet, or its connection was not initialised
    AlreadyInitialised,  // InitializeConnection a second time
    Unavailable,         // the network (or that provider) cannot be used
    NotConnected,        // no session is open, or it has ended
    InvalidParams,       // an argument outside its domain
    UnknownSession,      // Join: no such session
    Closed,              // Join: the session takes no new players
    Full,                // Join: the player limit is reached
    Refused,             // Join: the host refused the handshake (version, name)
    TimedOut,            // Join: no answer in time
    NoPlayer,            // GetServerPlayer: the host's player is not known
};
