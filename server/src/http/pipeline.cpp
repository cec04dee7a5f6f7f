/*
 * Wires request handling into the cpp-httplib server. A pre-routing hook opens the per-thread
 * request context, applies CORS, answers preflights, checks the client version and authenticates
 * matched routes. An exception handler and an error handler both answer through send_error with
 * the correlation id, and a logger writes one line and closes the context. The hooks share the
 * settings through a shared pointer, but hold the router and token verifier by reference, so those
 * must outlive the server.
 */
#include "http/pipeline.hpp"

#include "errors/api_error.hpp"
#include "http/client_version.hpp"
#include "http/json_io.hpp"
#include "http/request_context.hpp"

#include <memory>
#include <soci/soci-backend.h>
#include <spdlog/spdlog.h>

namespace boltwise::http {
namespace {

void send_error(httplib::Response& res, const ApiError& error) {
    send_json(res, error_body(error, current_context().correlation_id), error.status());
    // dump() writes a numeric retryAfter as bare digits: 30 becomes "Retry-After: 30".
    if (error.type() == ErrorType::RateLimit && error.details().contains("retryAfter")) {
        res.set_header("Retry-After", error.details()["retryAfter"].dump());
    }
}

// The one place where exceptions become statuses. Anything that is not an
// ApiError is a fault of ours: logged with the correlation id, answered 500
// without internals.
ApiError to_api_error(const std::exception_ptr& exception) {
    const auto& correlation_id = current_context().correlation_id;
    try {
        // Rethrown so the catch order can sort it; soci_error is caught before std::exception,
        // which it also derives from, so that it is logged as a database failure.
        std::rethrow_exception(exception);
    } catch (const ApiError& error) {
        return error;
    } catch (const soci::soci_error& error) {
        spdlog::error("database failure [{}]: {}", correlation_id, error.get_error_message());
    } catch (const std::exception& error) {
        spdlog::error("internal failure [{}]: {}", correlation_id, error.what());
    } catch (...) {
        spdlog::error("internal failure [{}]: unknown exception", correlation_id);
    }
    return ApiError::internal();
}

std::string bearer_token(const httplib::Request& req) {
    const auto header = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // A header of exactly "Bearer " or shorter, or any other scheme (the prefix is
    // case-sensitive), counts as no token.
    if (header.size() <= scheme.size() || !header.starts_with(scheme)) {
        throw ApiError::unauthorized("AUTH_NO_TOKEN", "ERR_AUTH_NO_TOKEN");
    }
    return header.substr(scheme.size());
}

} // namespace

void install_pipeline(httplib::Server& server, const Router& router,
                      const auth::AccessTokens& tokens, PipelineSettings settings) {
    // Moved into a shared pointer so that each hook's copy keeps the settings alive after this
    // function returns.
    const auto shared = std::make_shared<const PipelineSettings>(std::move(settings));

    server.set_payload_max_length(shared->max_body_bytes);
    server.set_read_timeout(shared->read_timeout);
    server.set_write_timeout(shared->write_timeout);
    server.set_keep_alive_max_count(shared->keep_alive_requests);
    // Answers are small and written at once; Nagle's delay would only add latency.
    server.set_tcp_nodelay(true);

    server.set_pre_routing_handler([&router, &tokens, shared](const httplib::Request& req,
                                                              httplib::Response& res) {
        start_context();
        auto& context = current_context();
        // Set ahead of every step that can throw, so failed requests carry the id too.
        res.set_header("X-Correlation-Id", context.correlation_id);
        shared->cors.add_headers(req, res);
        if (CorsPolicy::is_preflight(req)) {
            // The route is looked up by the method the browser intends to send, only so that the
            // log line names it; preflights skip the version check and authentication because
            // browsers send them without those headers.
            const auto* asked =
                router.match(req.get_header_value("Access-Control-Request-Method"), req.path);
            context.route = asked != nullptr ? asked->pattern : "";
            shared->cors.answer_preflight(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        require_client_version(req.get_header_value("X-App-Version"), shared->min_client_version);
        const Route* route = router.match(req.method, req.path);
        if (route == nullptr) {
            return httplib::Server::HandlerResponse::Unhandled; // 404, shaped below
        }
        context.route = route->pattern;
        if (route->access == Access::Authenticated) {
            // A failed verification throws out of the hook into the exception handler, so the
            // route's handler never runs.
            context.caller = tokens.verify(bearer_token(req));
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr exception) {
            send_error(res, to_api_error(exception));
        });

    // Failures that cpp-httplib answers without a handler arrive here with no body.
    server.set_error_handler(httplib::Server::HandlerWithResponse{
        [shared](const httplib::Request&, httplib::Response& res) {
            // A response with a body was already answered, by send_error or a handler, and is left
            // as it is.
            if (!res.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            if (res.status == 404) {
                send_error(res, ApiError::not_found("ERR_ROUTE_NOT_FOUND"));
            } else if (res.status == 413) {
                // cpp-httplib answers 413 to a body above max_body_bytes; the client gets it as a
                // 400 that names the limit.
                send_error(res, ApiError::bad_request("ERR_PAYLOAD_TOO_LARGE",
                                                      {{"maxBytes", shared->max_body_bytes}}));
            } else if (res.status >= 500) {
                send_error(res, ApiError::internal());
            } else {
                send_error(res, ApiError::bad_request("ERR_BAD_REQUEST"));
            }
            return httplib::Server::HandlerResponse::Handled;
        }});

    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const auto& context = current_context();
        // Measured from when the context was created, in the pre-routing hook or in
        // current_context for requests answered before it.
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - context.started;
        spdlog::info("{} {} {} {:.1f}ms [{}]", req.method,
                     context.route.empty() ? "(no route)" : context.route, res.status, took.count(),
                     context.correlation_id);
        // Cleared so the next request served on this worker thread starts with a fresh id and no
        // caller.
        end_context();
    });
}

} // namespace boltwise::http
