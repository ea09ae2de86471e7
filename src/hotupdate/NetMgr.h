#pragma once
// The message client's owner: one TCPSocketClient and the queue of received (command id, body)
// pairs. The network thread appends under the queue's lock; every frame the main thread takes
// all entries off under the same lock and hands each to Notity. While the queue is full the client
// stops reading, so a flooding peer is held back rather than its messages dropped.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/TCPSocketClient.h"
#include "base/Singleton.h"

namespace google::protobuf {
class MessageLite;
}

namespace FrameWork {

class NetMgr : public MonoSingleton<NetMgr> {
public:
    // Received messages wait here at most this many.
    static inline std::size_t kMaxQueued = 4096;
    static inline engine::TcpClientOptions clientOptions;

    static inline std::mutex m_lockObject;
    static inline std::vector<std::pair<std::int16_t, std::string>> mReceiveMsg;
    std::unique_ptr<engine::TCPSocketClient> socket;

    void ConnectServer(const std::string& host, int port);
    // False when the message is refused (not connected, too large, queue full); done, when given,
    // tells on the network thread whether it was then written or dropped.
    bool SendMessage(std::int16_t commandId, const google::protobuf::MessageLite& message,
                     engine::TCPSocketClient::SendDone done = {});
    void Close();

    // Appends under the lock; false, taking nothing, when kMaxQueued messages wait already.
    static bool AddEvent(std::int16_t commandId, std::string&& buffer);
    // The receiver of a message on the main thread: does nothing unless a build sets receiver.
    static void Notity(int commandId, const std::string& buff);
    static inline void (*receiver)(int commandId, const std::string& buff) = nullptr;

protected:
    void Init() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace FrameWork
