/*
 * Keeps one optional RequestContext per thread; current_context creates it lazily with a fresh
 * correlation id, and end_context discards it.
 */
#include "http/request_context.hpp"

#include "auth/random.hpp"

namespace boltwise::http {
namespace {

thread_local std::optional<RequestContext> context;

} // namespace

void start_context() {
    context.emplace();
    context->correlation_id = auth::new_uuid();
}

RequestContext& current_context() {
    if (!context) {
        start_context();
    }
    return *context;
}

void end_context() {
    context.reset();
}

} // namespace boltwise::http
