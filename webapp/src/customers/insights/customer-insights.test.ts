import { get } from "svelte/store";
import { describe, expect, it } from "vitest";
import { deferred, errorBody, json, type Handler } from "../../core/api/testing/fake-service";
import { notifications } from "../../core/notifications/notifications";
import { CANCELLED, createCustomerInsights } from "./customer-insights";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

// The service stand-in: these tests check the client's loads, not the service's figures.
const service = useStandInClient();

/** One handler per request, in the order the requests reach the service. */
function answerInTurn(...handlers: Handler[]): void {
  service.respond = (request) => (handlers.shift() ?? (() => json({})))(request);
}

const UUID = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";
const RANGE = { start: new Date("2026-06-15T09:00:00Z"), end: new Date("2026-12-15T09:00:00Z") };

/** Answers like fetch does: with the body, or with an AbortError once the request's signal fires. */
function abortable(answer: Promise<Response>): Handler {
  return (request) =>
    new Promise((resolve, reject) => {
      const signal = request.init.signal;
      const abort = () => reject(new DOMException("The operation was aborted.", "AbortError"));
      if (signal?.aborted) abort();
      signal?.addEventListener("abort", abort);
      void answer.then(resolve);
    });
}

describe("customer page loads", () => {
  it("asks for the metrics of the period with ISO instants", async () => {
    service.respond = () => json({ outstandingBalance: { current: 1 } });
    const insights = createCustomerInsights();

    const metrics = await insights.metrics(UUID, RANGE);

    expect(metrics).toEqual({ outstandingBalance: { current: 1 } });
    expect(service.paths()).toEqual([
      `GET /customers/${UUID}/metrics?startDate=2026-06-15T09%3A00%3A00.000Z&endDate=2026-12-15T09%3A00%3A00.000Z`,
    ]);
  });

  it("cancels the older load of a kind when a newer one starts, without an error", async () => {
    answerInTurn(abortable(deferred<Response>().promise), () => json({ equipment: { total: 2 } }));
    const insights = createCustomerInsights();

    const older = insights.fleetMetrics(UUID, RANGE);
    const newer = insights.fleetMetrics(UUID, RANGE);

    await expect(older).resolves.toBe(CANCELLED);
    await expect(newer).resolves.toEqual({ equipment: { total: 2 } });
    expect(get(notifications)).toEqual([]);
  });

  it("keeps loads of different kinds apart", async () => {
    const slow = deferred<Response>();
    answerInTurn(abortable(slow.promise), () => json({}));
    const insights = createCustomerInsights();

    const equipment = insights.equipment(UUID);
    await insights.metrics(UUID, RANGE);
    slow.resolve(json({ items: [{ uuid: UUID }] }));

    await expect(equipment).resolves.toEqual([{ uuid: UUID }]);
  });

  it("cancels everything in flight when the page is left", async () => {
    service.respond = abortable(new Promise<Response>(() => {}));
    const insights = createCustomerInsights();
    const loads = [
      insights.equipment(UUID),
      insights.metrics(UUID, RANGE),
      insights.activeContract(UUID),
    ];

    insights.cancelAll();

    await expect(Promise.all(loads)).resolves.toEqual([CANCELLED, CANCELLED, CANCELLED]);
  });

  it.each([
    ["equipment", "Failed to fetch", (uuid: string) => createCustomerInsights().equipment(uuid)],
    [
      "metrics",
      "Failed to fetch customer metrics",
      (uuid: string) => createCustomerInsights().metrics(uuid, RANGE),
    ],
    [
      "fleet metrics",
      "Failed to fetch customer fleet metrics",
      (uuid: string) => createCustomerInsights().fleetMetrics(uuid, RANGE),
    ],
  ])("names a failed %s load", async (_kind, message, loadFor) => {
    service.respond = () => errorBody(404, "NOT_FOUND", "Customer not found");
    await expect(loadFor(UUID)).rejects.toMatchObject({ message, type: "NOT_FOUND" });
  });

  it("reads the equipment list's items and the active contract's null", async () => {
    const insights = createCustomerInsights();
    service.respond = () => json({ items: [], total: 0, page: 1, limit: 30, totalPages: 0 });
    await expect(insights.equipment(UUID)).resolves.toEqual([]);
    service.respond = () => json(null);
    await expect(insights.activeContract(UUID)).resolves.toBeNull();
    expect(service.paths()).toEqual([
      `GET /customers/${UUID}/mech`,
      `GET /customers/${UUID}/contract`,
    ]);
  });

  it("reads a failed active-contract load as no contract", async () => {
    service.respond = () => errorBody(403, "FORBIDDEN", "Not allowed");
    await expect(createCustomerInsights().activeContract(UUID)).resolves.toBeNull();
  });

  it("refuses a missing uuid at once, without a request", async () => {
    const insights = createCustomerInsights();
    for (const load of [
      insights.equipment(""),
      insights.metrics("", RANGE),
      insights.fleetMetrics("", RANGE),
      insights.activeContract(""),
    ]) {
      await expect(load).rejects.toThrow("Customer UUID is required");
    }
    expect(service.requests).toEqual([]);
  });
});
