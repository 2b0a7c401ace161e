#pragma once

#include "app/api/RequestExceptionMapper.h"
#include "app/api/RequestTexts.h"
#include "support/app/Registry.h"
#include "support/libs/rest/RequestBase.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/api/TokenSource.h"

struct RequestFlags {
  // A 401 while a token is held tells the user and drops the token and the pairing.
  bool isAutoCatchTokenError = true;
  // Default handlers that show an error alert for every kind of failure.
  bool isShowDefaultErrors = true;
};

// A backend request of the application: the base pipeline plus the default error
// alerts, the 401 rule and failure reporting.
template <class T>
class Request : public RequestBase<T> {
 public:
  using Base = RequestBase<T>;
  using typename Base::AnyError;
  using typename Base::Details;

  static std::shared_ptr<Request<T>> create(Future<T> operation, RequestFlags flags = {}) {
    return std::make_shared<Request<T>>(std::move(operation), flags);
  }

  Request(Future<T> operation, RequestFlags flags)
      : Base(RequestExceptionMapper::shared(), std::move(operation)),
        isAutoCatchTokenError(flags.isAutoCatchTokenError),
        isShowDefaultErrors(flags.isShowDefaultErrors),
        errorConnection_(RequestTexts::errorConnection()),
        errorUnknown_(RequestTexts::errorUnknown()) {
    if (isShowDefaultErrors) installDefaults();
  }

  const bool isAutoCatchTokenError;
  const bool isShowDefaultErrors;
  // Technical detail of the last handled error, shown inside the alert.
  QString debugMessage;

 protected:
  Details catchErrorNetwork(const AnyError& error) override {
    di<ServiceDiagnostics>().reportUnansweredRequest(error);
    return Base::catchErrorNetwork(error);
  }

  Details catchInternalError(const AnyError& error, const QString& stackTrace) override {
    di<ServiceDiagnostics>().reportException(error);
    return Base::catchInternalError(error, stackTrace);
  }

  Details catchErrorApiResponse(const HttpException& error) override {
    using Limit = ServiceDiagnostics::BodyLimit;
    di<ServiceDiagnostics>().reportFailedRequest(error, Limit::Small, Limit::Small);
    if (isAutoCatchTokenError && error.response()->statusCode == 401 && di<TokenSource>().isContainsToken()) {
      this->hideProgress();
      this->displayError(RequestTexts::authErrorTitle());
      di<TokenSource>().clearApp();
    }
    return Base::catchErrorApiResponse(error);
  }

 private:
  void installDefaults() {
    this->onErrorNetworkDefault([this](const AnyError& error) {
      debugMessage = RequestErrorText::of(error);
      this->displayError(errorConnection_);
    });
    this->onErrorApiDefault([this](const RequestException& error) {
      debugMessage = error.toString();
      this->displayError(error.displayText());
    });
    this->onErrorUnhandledDefault([this](const AnyError& error) {
      debugMessage = RequestErrorText::of(error);
      this->displayError(errorUnknown_);
    });
    this->errorDisplayer = [this](const std::optional<QString>& text) {
      if (!text) return;
      try {
        RequestDisplay::current().showErrorAlert(*text, debugMessage);
      } catch (...) {
        // An alert that cannot be shown must not break the request.
      }
    };
  }

  QString errorConnection_;
  QString errorUnknown_;
};
