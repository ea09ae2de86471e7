/*
 * Moves messages between the game and a socket client. Received ones go from the network thread
 * through AddEvent into a locked queue, which Update empties on the main thread into Notity.
 * Sending serialises on the calling thread and passes the bytes to the client.
 */
#include "hotupdate/NetMgr.h"

#include <google/protobuf/message_lite.h>

#include "engine/core/Log.h"

namespace FrameWork {

using engine::Log;

void NetMgr::Init() {
    socket = std::make_unique<engine::TCPSocketClient>(clientOptions);
    // AddEvent's result goes back to the client, which is how it learns that the queue is full.
    socket->onMessage = [](engine::DecodedMessage& m) { return AddEvent(m.commandId, std::move(m.body)); };
}

void NetMgr::ConnectServer(const std::string& host, int port) {
    if (socket) socket->ConnectServer(host, port);
}

bool NetMgr::SendMessage(std::int16_t commandId, const google::protobuf::MessageLite& message,
                         engine::TCPSocketClient::SendDone done) {
    if (!socket) return false;
    std::string body;
    if (!message.SerializeToString(&body)) {
        Log::Error("message ", commandId, " could not be serialised");
        return false;
    }
    return socket->Send(commandId, body, std::move(done));
}

void NetMgr::Close() {
    if (socket) socket->Close();
}

bool NetMgr::AddEvent(std::int16_t commandId, std::string&& buffer) {
    std::lock_guard lock(m_lockObject);
    // Checked before the move, so a refused body is still intact in the caller's message.
    if (mReceiveMsg.size() >= kMaxQueued) return false;
    mReceiveMsg.emplace_back(commandId, std::move(buffer));
    return true;
}

void NetMgr::Notity(int commandId, const std::string& buff) {
    if (receiver) receiver(commandId, buff);
}

void NetMgr::Update() {
    std::vector<std::pair<std::int16_t, std::string>> taken;
    {
        std::lock_guard lock(m_lockObject);
        // Swapping keeps the lock short and lets the receiver run without it. Messages that arrive
        // meanwhile wait for the next Update.
        taken.swap(mReceiveMsg);
    }
    for (const auto& [id, body] : taken) Notity(id, body);
}

void NetMgr::OnDestroy() {
    // The network thread ends with the client, before the behaviour goes.
    socket.reset();
    MonoSingleton<NetMgr>::OnDestroy();
}

}  // namespace FrameWork
