#pragma once

namespace velunor {

// True when a network interface other than loopback is up and has an address.
bool internetGetConnectedState();

}  // namespace velunor
