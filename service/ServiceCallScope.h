#pragma once

struct soap;

// Frees what a proxy's runtime allocated while it made calls (the decoded answers, their texts,
// arrays and byte blocks) when the scope ends, so that a long session does not keep every answer it
// ever received. Call sites copy what they need out of an answer inside the scope, before anything
// that may call the service again on the same proxy (a log line, a progress step that runs timers):
// that call frees the same memory.
class ServiceCallScope
{
public:
    explicit ServiceCallScope(struct soap& runtime) : m_Runtime(runtime) {}
    ~ServiceCallScope();
    ServiceCallScope(const ServiceCallScope&) = delete;
    ServiceCallScope& operator=(const ServiceCallScope&) = delete;

    // Whether the runtime holds no answer data (no allocation and no managed object).
    static bool isEmpty(const struct soap& runtime);

private:
    struct soap& m_Runtime;
};
