/**
 * The customer picker of work-order creation: choose an existing customer, or
 * type a new one (or changes to the chosen one) in place.
 */
import { CustomerObj } from "../../records/objects/customer-obj";
import { emptyAddress } from "../../records/schemas/address";
import type { Customer } from "../../records/schemas/customer";

export type PickerMode = "select" | "add" | "edit";

/** Typing a new customer straight away when there is none to choose and adding is allowed. */
export function startingMode(customers: readonly Customer[], allowAdd: boolean): PickerMode {
  return customers.length === 0 && allowAdd ? "add" : "select";
}

/** "<company> — <full name>", or the full name alone when the company is blank or the same. */
export function customerOptionLabel(customer: Customer): string {
  const company = (customer.addresses?.[0] ?? customer.address)?.name?.trim();
  return company && company !== customer.fullname
    ? `${company} — ${customer.fullname}`
    : customer.fullname;
}

export function customerOptions(
  customers: readonly Customer[],
): { value: string; label: string }[] {
  return customers.flatMap((customer) =>
    customer.uuid ? [{ value: customer.uuid, label: customerOptionLabel(customer) }] : [],
  );
}

/** A customer to type from scratch. The e-mail stays null until one is typed, so that it is never sent as "". */
export function newPickerCustomer(): CustomerObj {
  return new CustomerObj({
    fullname: "",
    email: null,
    mobile: "",
    taxId: "",
    address: emptyAddress(),
    addresses: [],
  });
}
