#pragma once

#include "support/libs/rest/Interceptor.h"

#include <deque>
#include <memory>

// An interceptor whose error hook handles one failure at a time, in arrival order: the
// next failure waits until the hook has called its handler for the previous one.
class QueuedInterceptor : public Interceptor {
 public:
  QueuedInterceptor();
  void onError(HttpException error, ErrorInterceptorHandler handler) final;

 protected:
  virtual void onQueuedError(HttpException error, ErrorInterceptorHandler handler) = 0;

 private:
  struct Pending {
    HttpException error;
    ErrorInterceptorHandler handler;
  };
  struct Queue {
    std::deque<Pending> pending;
    bool busy = false;
  };

  void runNext();

  std::shared_ptr<Queue> queue_;
};
