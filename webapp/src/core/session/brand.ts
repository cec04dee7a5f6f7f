/**
 * The shop's identity (`Brand`): its name, logo and address, shown by the side
 * bar and printed documents. The empty address stays underneath whatever the
 * service answers, so that missing address fields read as "".
 */
import { get, writable, type Readable } from "svelte/store";
import { api } from "../api/request";

export interface BrandAddress {
  name: string;
  street_number: string;
  address_line_1: string;
  address_line_2: string;
  city: string;
  region: string;
  country: string;
  postcode: string;
}

export interface Brand {
  uuid?: string;
  logo?: string | null;
  email?: string | null;
  mobile?: string | null;
  address: BrandAddress;
  [field: string]: unknown;
}

export function emptyBrand(): Brand {
  return {
    address: {
      name: "",
      street_number: "",
      address_line_1: "",
      address_line_2: "",
      city: "",
      region: "",
      country: "",
      postcode: "",
    },
  };
}

/** The answer merged over the current brand, its address over the current address. */
export function mergeBrand(current: Brand, answer: unknown): Brand {
  const received = Array.isArray(answer) ? answer[0] : answer;
  if (typeof received !== "object" || received === null) return current;
  const fields = received as Partial<Brand>;
  return {
    ...current,
    ...fields,
    address: { ...current.address, ...(fields.address ?? {}) },
  };
}

const store = writable<Brand>(emptyBrand());

export const brand: Readable<Brand> = { subscribe: store.subscribe };

/** Reads the brand; a failure leaves the store as it is. */
export async function loadBrand(): Promise<void> {
  try {
    const { data } = await api.get("/brands");
    store.set(mergeBrand(get(store), data));
  } catch {
    // The side bar simply shows the empty name until the next load.
  }
}

export function resetBrand(): void {
  store.set(emptyBrand());
}
