/**
 * What the customer drawer does besides showing fields: it edits a copy of the
 * customer (so that closing it leaves the caller's customer as it was), reads the
 * addresses afresh, and saves by creating or updating.
 */
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { CustomerObj } from "../../records/objects/customer-obj";
import type { AddressObj } from "../../records/objects/address-obj";
import { customerAddresses } from "../customer-service";

export type DrawerSave =
  | { kind: "created"; uuid: string }
  | { kind: "updated"; customer: CustomerObj; address: AddressObj };

/** A copy to edit: a new customer, or the given one as it stands now. */
export function draftOf(customer: CustomerObj | null): CustomerObj {
  return customer ? new CustomerObj(customer.toJSON()) : new CustomerObj();
}

/** Replaces the draft's addresses with what the service holds now; the first is the one edited. */
export async function rereadAddresses(draft: CustomerObj): Promise<void> {
  const addresses = await customerAddresses(draft.uuid);
  draft.addresses = addresses;
  const [first] = addresses;
  if (first) draft.address = first;
}

/** Updates a customer that has a uuid, creates one that has none. */
export async function saveDraft(draft: CustomerObj): Promise<DrawerSave> {
  if (draft.uuid) {
    await draft.update();
    return { kind: "updated", customer: draft, address: draft.address };
  }
  const created = await draft.create();
  if (!created.uuid) {
    throw new BoltwiseError({
      message: "The new customer came back without its uuid",
      type: "API_ERROR",
      source: "CLIENT",
    });
  }
  return { kind: "created", uuid: created.uuid };
}

/** The confirmation text: the question, then whom it is about. */
export function deleteConfirmation(question: string, fullname: string | undefined): string {
  return fullname ? `${question}\n${fullname}` : question;
}
