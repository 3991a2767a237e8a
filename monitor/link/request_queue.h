#pragma once

#include "monitor/link/kq_state.h"
#include "monitor/link/request_codes.h"

#include <QVector>

namespace kq {

class PollingEngine;

// Posts are kept in order; the engine takes the oldest at its next free turn. A read that is already
// waiting for the same meter, with no write queued after it, is not queued again: it would read the
// same values. Windows post through PollingEngine::post.
class RequestQueue {
public:
    bool isEmpty() const { return posts_.isEmpty(); }
    int size() const { return int(posts_.size()); }
    PostedRequest take() { return posts_.takeFirst(); }
    void clear() { posts_.clear(); }

private:
    friend class PollingEngine;
    void post(const PostedRequest& request) {
        if (!IsWriteCode(request.code)) {
            for (auto it = posts_.crbegin(); it != posts_.crend() && !IsWriteCode(it->code); ++it) {
                if (it->code == request.code && it->meter == request.meter && it->waiter == request.waiter)
                    return;
            }
        }
        posts_.append(request);
    }

    QVector<PostedRequest> posts_;
};

} // namespace kq
