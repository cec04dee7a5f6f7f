/**
 * What the contract dialog and the contracts tab do on save and delete: the
 * checks, the calls and the notifications.
 */
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { textField } from "../../core/errors/error-fields";
import { hasTranslation, translate } from "../../core/i18n/i18n";
import { toast } from "../../core/notifications/notifications";
import type { Contract } from "./contract";
import { contractCreateBody, contractUpdateBody, type ContractForm } from "./contract-form";
import { createContract, deleteContract, updateContract } from "./contract-service";

export interface SavedContract {
  contract: Contract;
  created: boolean;
}

/**
 * Creates the contract for the customer, or updates `existing`. A blank name
 * stops everything else: it is the one thing a user must give.
 */
export async function saveContract(
  form: ContractForm,
  existing: Contract | null,
  customerUuid: string,
): Promise<SavedContract> {
  if (form.name.trim() === "") {
    throw BoltwiseError.fromValidationIssues([{ path: ["name"], message: "ERR_NAME_REQUIRED" }]);
  }
  const saved = existing
    ? await updateContract(existing.uuid, contractUpdateBody(form))
    : await createContract(contractCreateBody(form, customerUuid));
  toast({ type: "success", message: translate(existing ? "success.updated" : "success.created") });
  return { contract: saved, created: existing === null };
}

/** The service's own reason when the catalogue has a text for it, else the generic one. */
export function failureText(error: unknown): string {
  const message = textField(error, "message");
  const key = `error.${message}`;
  return message && hasTranslation(key) ? translate(key) : translate("error.generic");
}

/**
 * Asks with the browser's own prompt, then deletes. True once deleted; false when
 * the user declined or the deletion failed (which is notified).
 */
export async function confirmAndDeleteContract(
  contract: Contract,
  confirm: (question: string) => boolean = (question) => window.confirm(question),
): Promise<boolean> {
  if (!confirm(translate("contract.confirm.delete", { name: contract.name }))) return false;
  try {
    await deleteContract(contract.uuid);
  } catch (error) {
    toast({ type: "error", message: failureText(error) });
    return false;
  }
  toast({ type: "success", message: translate("success.deleted") });
  return true;
}
