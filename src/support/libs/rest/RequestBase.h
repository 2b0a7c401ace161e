/*
 * Drives one request from start to callbacks. send() resets the flags, shows progress and calls
 * execute(), which turns success and failure alike into a Details value. Unless the request was
 * cancelled meanwhile, the overlay is hidden and deliver() runs the response callbacks or the
 * error executors, then the displayer, then the finish callbacks. The cancel and display flags are
 * shared between these steps, so handlers and executors should be registered before the outcome
 * arrives.
 */
#pragma once

#include "support/libs/logger/Log.h"
#include "support/libs/rest/ErrorExecutor.h"
#include "support/libs/rest/RequestErrorText.h"
#include "support/libs/rest/HttpException.h"
#include "support/libs/rest/RequestCanceled.h"
#include "support/libs/rest/RequestDisplay.h"
#include "support/libs/rest/RequestExceptionMapperBase.h"
#include "support/libs/rest/ResponseDetails.h"
#include "support/utils/Future.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One backend request around an asynchronous operation: sorts the outcome into a
// ResponseDetails, maps HTTP error responses, runs the error executors in two passes
// (specific, then default), shows errors and the progress overlay, then calls the
// finish callbacks. Build it with std::make_shared; it keeps itself alive while sent.
// Nothing ever throws out of send().
template <class T>
class RequestBase : public std::enable_shared_from_this<RequestBase<T>> {
 public:
  using Details = ResponseDetails<T>;
  using AnyError = std::exception_ptr;

  RequestBase(std::shared_ptr<const RequestExceptionMapperBase> mapper, Future<T> operation)
      : mapper_(std::move(mapper)), operation_(std::move(operation)) {
    // The default displayer ignores an absent text, which is what deliver() passes when no handler
    // has displayed anything.
    errorDisplayer = [](const std::optional<QString>& text) {
      if (text) RequestDisplay::current().showErrorNotice(*text);
    };
  }
  virtual ~RequestBase() = default;

  // Callback lists, each called in registration order.
  std::vector<std::function<void()>> onShowProgress;
  std::vector<std::function<void()>> onHideProgress;
  std::vector<std::function<void(const T&)>> onResponse;
  std::vector<std::function<void(const Details&)>> onFinish;
  std::vector<std::function<void(const Details&)>> onFinishWithError;
  // Run at once when the user cancels the progress overlay, long before the call itself
  // ends (its late outcome is dropped).
  std::vector<std::function<void()>> onCancel;

  // One list per kind of failure. The unhandled list is also the fallback when no executor in the
  // API or network list matched.
  std::vector<ErrorExecutor<RequestException>> apiExecutors;
  std::vector<ErrorExecutor<AnyError>> networkExecutors;
  std::vector<ErrorExecutor<AnyError>> unhandledExecutors;

  std::function<void(const std::optional<QString>&)> errorDisplayer;

  bool isCanceled = false;
  bool errorDisplayed = false;

  // Runs the request. The result ends once the outcome is delivered; after a cancel it
  // ends with the cancel marker as error and no callback runs.
  Future<Details> send() {
    isCanceled = false;
    errorDisplayed = false;
    if (showProgressFlag_) showProgress();
    Promise<Details> result;
    // The continuation owns the request, so the caller may drop its own pointer after send().
    auto self = this->shared_from_this();
    execute().then([self, result](const Details& details) mutable {
      // Cancelling does not stop the operation; its outcome still arrives here and is replaced by
      // the cancel marker. The overlay was already hidden by cancel().
      if (self->isCanceled) {
        Details skipped;
        skipped.error = std::make_exception_ptr(RequestCanceled());
        skipped.isError = true;
        result.resolve(std::move(skipped));
        return;
      }
      self->hideProgress();
      self->deliver(details);
      result.resolve(details);
    });
    return result.future();
  }

  // A cancelable progress overlay while the request runs. Call before send().
  RequestBase& withProgressDialog() {
    showProgressFlag_ = true;
    cancelable_ = true;
    return *this;
  }

  // Hides the overlay and marks the request before running the callbacks, so they already see
  // isCanceled as true. The future of send() stays open until the operation itself ends.
  void cancel() {
    hideProgress();
    isCanceled = true;
    for (const auto& callback : copy(onCancel)) callback();
  }

  void showProgress() {
    // Closes an earlier overlay first, since progressKey_ can hold just one key. The
    // onHideProgress callbacks therefore run once before the onShowProgress ones, even when
    // nothing was visible.
    hideProgress();
    if (showProgressFlag_) {
      // A weak pointer keeps the overlay's cancel callback from prolonging the request's life;
      // after the request is gone, cancelling does nothing.
      std::weak_ptr<RequestBase<T>> weak = this->weak_from_this();
      progressKey_ = RequestDisplay::current().showProgress(cancelable_, [weak] {
        if (auto self = weak.lock()) self->cancel();
      });
    }
    for (const auto& callback : copy(onShowProgress)) callback();
  }

  void hideProgress() {
    if (progressKey_) {
      const int key = *progressKey_;
      // The key is cleared before the display is called, so a nested hideProgress() cannot hide
      // the same overlay twice.
      progressKey_.reset();
      RequestDisplay::current().hideProgress(key);
    }
    for (const auto& callback : copy(onHideProgress)) callback();
  }

  void displayError(const std::optional<QString>& text) {
    // Set even for an absent text or an empty displayer, so a handler that calls this takes over
    // the display and deliver() skips its own call.
    errorDisplayed = true;
    if (errorDisplayer) errorDisplayer(text);
  }

  // The 404 handler of the caller.
  RequestBase& onErrorApi(std::function<void(const RequestException&)> handler) {
    apiExecutors.push_back({404, false, std::move(handler)});
    return *this;
  }
  RequestBase& onErrorApiDefault(std::function<void(const RequestException&)> handler) {
    // Without a code it matches whatever the status is, but as a default it runs just in the
    // second pass, when no specific executor matched.
    apiExecutors.push_back({std::nullopt, true, std::move(handler)});
    return *this;
  }
  RequestBase& onErrorNetworkDefault(std::function<void(const AnyError&)> handler) {
    networkExecutors.push_back({std::nullopt, true, std::move(handler)});
    return *this;
  }
  RequestBase& onErrorUnhandledDefault(std::function<void(const AnyError&)> handler) {
    unhandledExecutors.push_back({std::nullopt, true, std::move(handler)});
    return *this;
  }

 protected:
  virtual Details catchErrorNetwork(const AnyError& error) {
    Details details;
    details.networkError = error;
    details.isError = true;
    return details;
  }

  // Needs an error that carries a response, which sortFailure() checks first. An exception from
  // the mapper leaves this method and is turned into an internal error there.
  virtual Details catchErrorApiResponse(const HttpException& error) {
    Details details;
    details.apiError = mapper_->instanceException(*error.response());
    details.isError = true;
    return details;
  }

  // Logs the failure with its type and text, then wraps it as the general error, which goes
  // straight to the unhandled executors.
  virtual Details catchInternalError(const AnyError& error, const QString& stackTrace) {
    QString text = QStringLiteral("\n\nException[") + RequestErrorText::typeName(error) + QStringLiteral("][\n") +
                   RequestErrorText::of(error) + QStringLiteral("\n]");
    if (!stackTrace.isEmpty()) text += u'\n' + stackTrace + QStringLiteral("\n\n");
    TaggedLogger::error(QStringLiteral("RequestBase catchInternalError"), text);
    Details details;
    details.error = error;
    details.isError = true;
    return details;
  }

 private:
  // Callbacks are run from a copy, so one that adds to or clears its own list does not invalidate
  // the running loop.
  template <class L>
  static L copy(const L& list) {
    return list;
  }

  // Resolves its future for failures too, so send() needs a single continuation for both outcomes.
  Future<Details> execute() {
    Promise<Details> result;
    auto self = this->shared_from_this();
    operation_.then(
        [self, result](const T& value) mutable {
          // Copying the value may throw; that ends as an internal error instead of escaping into
          // the operation's future.
          try {
            Details details;
            details.data = value;
            result.resolve(std::move(details));
          } catch (...) {
            result.resolve(self->catchInternalError(std::current_exception(), QString()));
          }
        },
        [self, result](std::exception_ptr error) mutable { result.resolve(self->sortFailure(error)); });
    return result.future();
  }

  // The inner try sorts by type, the outer one catches what the sorting itself throws, such as a
  // mapper failure. An HttpException with a 404 response becomes apiError, one without a response
  // becomes networkError, and a thrown Details passes through unchanged.
  Details sortFailure(const AnyError& error) {
    try {
      try {
        std::rethrow_exception(error);
      } catch (const Details& details) {
        return details;
      } catch (const RequestException& apiError) {
        Details details;
        details.apiError = apiError;
        details.isError = true;
        return details;
      } catch (const HttpException& httpError) {
        if (httpError.response()) return catchErrorApiResponse(httpError);
        return catchErrorNetwork(error);
      } catch (...) {
        return catchErrorNetwork(error);
      }
    } catch (...) {
      return catchInternalError(std::current_exception(), QString());
    }
  }

  void deliver(const Details& details) {
    if (details.isError) {
      if (details.networkError) {
        if (!callOnError(details.networkError, networkExecutors)) callOnError(details.networkError, unhandledExecutors);
      } else if (details.apiError) {
        // The API error is held by value, so it is wrapped in an exception_ptr for the unhandled
        // executors, which take any error type.
        if (!callOnError(*details.apiError, apiExecutors))
          callOnError(std::make_exception_ptr(*details.apiError), unhandledExecutors);
      } else if (details.error) {
        callOnError(details.error, unhandledExecutors);
      }
    } else {
      for (const auto& callback : copy(onResponse)) callback(*details.data);
    }
    // Runs after success as well, so a custom displayer is called with no text whenever no handler
    // displayed something itself.
    if (!errorDisplayed) displayError(std::nullopt);
    if (details.isError)
      for (const auto& callback : copy(onFinishWithError)) callback(details);
    for (const auto& callback : copy(onFinish)) callback(details);
  }

  template <class E>
  static bool callOnError(const E& error, const std::vector<ErrorExecutor<E>>& list) {
    // With executors for 404 and a default, status 404 runs the first alone; status 500 matches
    // nothing in the first pass, so the default runs.
    const bool handled = callOnErrorWithFlagCheck(error, list, false);
    return handled || callOnErrorWithFlagCheck(error, list, true);
  }

  // Runs every matching executor of one pass, not just the first. The list is taken by value so
  // that a handler may register further executors meanwhile.
  template <class E>
  static bool callOnErrorWithFlagCheck(const E& error, std::vector<ErrorExecutor<E>> list, bool isDefault) {
    const std::optional<int> status = statusOf(error);
    bool handled = false;
    for (const ErrorExecutor<E>& executor : list) {
      if (executor.isDefault != isDefault) continue;
      // Codes are compared when both sides have one; an error without a status matches an executor
      // with a code too.
      if (status && executor.forCode && *executor.forCode != *status) continue;
      // A match counts as handled even if its handler is empty, which suppresses the later passes.
      handled = true;
      if (executor.handler) executor.handler(error);
    }
    return handled;
  }

  static std::optional<int> statusOf(const RequestException& error) { return error.statusCode(); }
  static std::optional<int> statusOf(const AnyError& error) { return RequestErrorText::requestExceptionStatus(error); }

  std::shared_ptr<const RequestExceptionMapperBase> mapper_;
  Future<T> operation_;
  bool showProgressFlag_ = false;
  bool cancelable_ = false;
  std::optional<int> progressKey_;
};
