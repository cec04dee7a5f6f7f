/**
 * The customer-name cache (`customerNameStore`): the name shown for a customer
 * uuid found in a filter, read once per customer. The name is the company (the
 * first address name that is not blank), else the contact's full name.
 */
import { get, writable, type Readable } from "svelte/store";
import { api } from "../core/api/request";

export const UNKNOWN_CUSTOMER = "Client inconnu";

export type CustomerName = { status: "loading" } | { status: "ready"; name: string };

export interface CustomerNameCache extends Readable<Readonly<Record<string, CustomerName>>> {
  /** Starts reading the customer unless it is known or being read. */
  request(uuid: string): void;
}

interface NamedRecord {
  name?: string | null;
}

function customerName(customer: unknown, addresses: unknown): string {
  const list = Array.isArray(addresses) ? (addresses as NamedRecord[]) : [];
  const company = list.find((address) => address?.name?.trim())?.name;
  if (company) return company;
  const fullname = (customer as { fullname?: unknown } | null)?.fullname;
  return typeof fullname === "string" && fullname.trim() ? fullname : UNKNOWN_CUSTOMER;
}

export function createCustomerNameCache(): CustomerNameCache {
  const store = writable<Record<string, CustomerName>>({});
  const settle = (uuid: string, name: string) =>
    store.update((names) => ({ ...names, [uuid]: { status: "ready", name } }));

  async function read(uuid: string): Promise<void> {
    const path = `/customers/${encodeURIComponent(uuid)}`;
    try {
      const [customer, addresses] = await Promise.all([
        api.get(path),
        api.get(`${path}/addresses`),
      ]);
      settle(uuid, customerName(customer.data, addresses.data));
    } catch {
      settle(uuid, UNKNOWN_CUSTOMER);
    }
  }

  return {
    subscribe: store.subscribe,
    request: (uuid) => {
      if (!uuid || get(store)[uuid]) return;
      store.update((names) => ({ ...names, [uuid]: { status: "loading" } }));
      void read(uuid);
    },
  };
}

export const customerNameStore = createCustomerNameCache();
