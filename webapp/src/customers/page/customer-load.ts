/**
 * The customer page's own copy of the customer: the record with its main address,
 * its mobile written for the user to start from (the page edits this copy).
 */
import { api } from "../../core/api/request";
import { requireUuid } from "../../records/objects/require-uuid";
import type { Address } from "../../records/schemas/address";
import type { Customer } from "../../records/schemas/customer";
import { customerAddresses } from "../customer-service";
import { loadedCustomerPhone } from "../phone-display";

export interface PageCustomer {
  customer: Customer;
  /** The main address, or null when the customer has none. */
  address: Address | null;
}

const UUID_REQUIRED = "Customer UUID is required";

export async function loadPageCustomer(uuid: string): Promise<PageCustomer> {
  const path = `/customers/${encodeURIComponent(requireUuid(uuid, UUID_REQUIRED))}`;
  const [{ data }, addresses] = await Promise.all([
    api.get<Customer>(path),
    customerAddresses(uuid),
  ]);
  const address = data.address ?? addresses[0] ?? null;
  const customer: Customer = {
    ...data,
    mobile: loadedCustomerPhone(data.mobile),
    addresses,
    ...(address ? { address } : {}),
  };
  return { customer, address };
}

/** The page's error line: the failure's own message, else the given generic one. */
export function loadFailureMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}

/** The page title: the company name when there is one, else the contact's name. */
export function customerTitle({ customer, address }: PageCustomer): string {
  return address?.name?.trim() ? address.name : customer.fullname;
}
