#pragma once

#include "support/libs/rest/RestClientBase.h"
#include "app/models/link/ConnectData.h"
#include "app/models/link/ConnectResponse.h"
#include "app/models/link/TaskData.h"
#include "app/models/link/TaskResponse.h"

#include <optional>

// The terminals service: connecting the display's component and posting tasks. Every
// call carries the bearer token and is repeated once after a token refresh on 401.
class TerminalsRestClient : public RestClientBase {
 public:
  // Base URL and component key from the deployment settings.
  TerminalsRestClient();

  // PUT /api/v1/terminals/{terminalId}/components/{componentKey}/connect
  Future<ConnectResponse> sendConnect(const QString& terminalId, const ConnectData& data);
  // POST /api/v1/terminals/{terminalId}/components/{component}/tasks[?sync=true|false]
  Future<TaskResponse> sendTask(const QString& component, const TaskData& data, std::optional<bool> sync,
                                const QString& terminalId);

  HttpClient& retryClient() { return *retryClient_; }

 private:
  TerminalsRestClient(std::shared_ptr<HttpClient> retryClient);
  static std::shared_ptr<HttpClient> buildClient(std::shared_ptr<HttpClient> retryClient);

  std::shared_ptr<HttpClient> retryClient_;
  QString componentKey_;
};
