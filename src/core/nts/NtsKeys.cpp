#include "core/nts/NtsKeys.h"

#include <gnutls/gnutls.h>

namespace velunor {

// gnutls_memset is not optimised away as a store to memory about to be freed may be.
NtsKeys::~NtsKeys()
{
    gnutls_memset(clientToServer.data(), 0, clientToServer.size());
    gnutls_memset(serverToClient.data(), 0, serverToClient.size());
}

}  // namespace velunor
