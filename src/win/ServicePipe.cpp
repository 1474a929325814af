// The service's pipe: its security descriptor and the making of its instances.
#include "ServicePipe.h"

#include "SecurityDescriptorText.h"
#include "ServiceProtocol.h"

namespace linepick {

PipeSecurity::PipeSecurity() : descriptor_(SecurityDescriptorFromText(ServicePipeSecurity)) {
    if (descriptor_) attributes_ = {sizeof attributes_, descriptor_.Get(), FALSE};
}

UniqueHandle CreateServicePipeInstance(const wchar_t* name, bool first, PipeSecurity& security) {
    // Without its descriptor the pipe would take the default one, which lets others in: no pipe then.
    if (!security) return UniqueHandle();
    const DWORD openMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const DWORD pipeMode = PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
    // A client's requests are a few bytes; the answers the service writes wait in the pipe for the client.
    return UniqueHandle(::CreateNamedPipeW(name, openMode, pipeMode, PIPE_UNLIMITED_INSTANCES,
                                           static_cast<DWORD>(MaxAnswerBytes), 64, 0, security.Attributes()));
}

}  // namespace linepick
