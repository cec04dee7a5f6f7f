/**
 * The customer page's loads of equipment, metrics, fleet metrics and the active
 * contract. Each kind has one load at a time: a newer one cancels the older, and
 * the cancelled one ends as `CANCELLED` rather than as an error.
 */
import { api } from "../../core/api/request";
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { textField } from "../../core/errors/error-fields";
import { requireUuid } from "../../records/objects/require-uuid";
import type { ReceivedMech } from "../../records/objects/vehicle-obj";
import { activeContract } from "../contracts/contract-service";
import type { Contract } from "../contracts/contract";
import { isCancellation, SupersedingLoad } from "./cancellation";
import type { CustomerMetrics, DateRange, FleetMetrics } from "./metrics";

export const CANCELLED = Symbol("cancelled");
export type Loaded<T> = T | typeof CANCELLED;

const UUID_REQUIRED = "Customer UUID is required";

function customerPath(uuid: string): string {
  return `/customers/${encodeURIComponent(requireUuid(uuid, UUID_REQUIRED))}`;
}

function rangeQuery(range: DateRange): string {
  const query = new URLSearchParams({
    startDate: range.start.toISOString(),
    endDate: range.end.toISOString(),
  });
  return `?${query}`;
}

/** The failure under this kind's own message, keeping what the service said about it. */
function failure(message: string, error: unknown): BoltwiseError {
  return new BoltwiseError({
    message,
    type: textField(error, "type") ?? "NETWORK_ERROR",
    source: textField(error, "source") ?? "CLIENT",
    details: { cause: textField(error, "message") },
    correlationId: textField(error, "correlationId"),
  });
}

async function load<T>(
  kind: SupersedingLoad,
  message: string,
  request: (signal: AbortSignal) => Promise<T>,
): Promise<Loaded<T>> {
  const signal = kind.start();
  try {
    return await request(signal);
  } catch (error) {
    if (isCancellation(error, signal)) return CANCELLED;
    throw failure(message, error);
  }
}

export interface CustomerInsights {
  equipment(customerUuid: string): Promise<Loaded<ReceivedMech[]>>;
  metrics(customerUuid: string, range: DateRange): Promise<Loaded<CustomerMetrics>>;
  fleetMetrics(customerUuid: string, range: DateRange): Promise<Loaded<FleetMetrics>>;
  activeContract(customerUuid: string): Promise<Loaded<Contract | null>>;
  /** Cancels every load in flight (the page is left). */
  cancelAll(): void;
}

export function createCustomerInsights(): CustomerInsights {
  const equipment = new SupersedingLoad();
  const metrics = new SupersedingLoad();
  const fleet = new SupersedingLoad();
  const contract = new SupersedingLoad();

  return {
    equipment: async (uuid) => {
      const path = `${customerPath(uuid)}/mech`;
      return load(equipment, "Failed to fetch", async (signal) => {
        const { data } = await api.get<{ items?: ReceivedMech[] }>(path, undefined, { signal });
        return data.items ?? [];
      });
    },
    metrics: async (uuid, range) => {
      const path = `${customerPath(uuid)}/metrics${rangeQuery(range)}`;
      return load(metrics, "Failed to fetch customer metrics", async (signal) => {
        return (await api.get<CustomerMetrics>(path, undefined, { signal })).data;
      });
    },
    fleetMetrics: async (uuid, range) => {
      const path = `${customerPath(uuid)}/fleet-metrics${rangeQuery(range)}`;
      return load(fleet, "Failed to fetch customer fleet metrics", async (signal) => {
        return (await api.get<FleetMetrics>(path, undefined, { signal })).data;
      });
    },
    // Its failures already read as "no contract"; only a cancellation gets through.
    activeContract: async (uuid) => {
      requireUuid(uuid, UUID_REQUIRED);
      return load(contract, "Failed to fetch", (signal) => activeContract(uuid, signal));
    },
    cancelAll: () => {
      for (const kind of [equipment, metrics, fleet, contract]) kind.cancel();
    },
  };
}
