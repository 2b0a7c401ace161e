/*
 * Serialises failures through a queue and a busy flag. onError appends and starts runNext when
 * idle; runNext hands one failure to onQueuedError with a wrapped handler, and calling that
 * handler schedules the next runNext.
 */
#include "support/libs/rest/QueuedInterceptor.h"

#include <QTimer>

QueuedInterceptor::QueuedInterceptor() : queue_(std::make_shared<Queue>()) {}

void QueuedInterceptor::onError(HttpException error, ErrorInterceptorHandler handler) {
  queue_->pending.push_back({std::move(error), std::move(handler)});
  if (!queue_->busy) runNext();
}

void QueuedInterceptor::runNext() {
  if (queue_->pending.empty()) {
    queue_->busy = false;
    return;
  }
  queue_->busy = true;
  Pending current = std::move(queue_->pending.front());
  queue_->pending.pop_front();

  // The hook is done once it has called its handler; the next failure starts from the
  // event loop, so the finished call's own continuation runs first.
  auto done = std::make_shared<bool>(false);
  // The timer callback holds a plain this. The queue is owned by the interceptor, so an expired
  // pointer means the interceptor is gone and must not be touched.
  std::weak_ptr<Queue> alive = queue_;
  auto release = [this, done, alive] {
    // The three wrapped functions share this flag: the first call wins and later ones are ignored.
    if (*done) return false;
    *done = true;
    // busy stays true until the timer fires, so a failure arriving in between queues up instead of
    // overtaking.
    QTimer::singleShot(0, [this, alive] {
      if (!alive.expired()) runNext();
    });
    return true;
  };
  ErrorInterceptorHandler original = current.handler;
  ErrorInterceptorHandler wrapped;
  wrapped.next = [release, original](HttpException e) {
    if (release()) original.next(std::move(e));
  };
  wrapped.resolve = [release, original](HttpResponse r) {
    if (release()) original.resolve(std::move(r));
  };
  wrapped.reject = [release, original](HttpException e) {
    if (release()) original.reject(std::move(e));
  };
  onQueuedError(std::move(current.error), std::move(wrapped));
}
