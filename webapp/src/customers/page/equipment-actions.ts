/** Deleting a piece of equipment from the customer page, with its notifications. */
import { textField } from "../../core/errors/error-fields";
import { hasTranslation, translate } from "../../core/i18n/i18n";
import { toast } from "../../core/notifications/notifications";
import type { VehicleObj } from "../../records/objects/vehicle-obj";

/** Deletes at once; true once deleted, false after a failure (which is notified). */
export async function deleteEquipment(mech: VehicleObj): Promise<boolean> {
  const name = mech.displayName;
  try {
    await mech.delete();
  } catch (error) {
    const key = `error.${textField(error, "message") ?? ""}`;
    toast({
      type: "error",
      message: translate(hasTranslation(key) ? key : "error.failed_to_delete"),
    });
    return false;
  }
  toast({ type: "success", message: translate("vehicles.message.deleted", { name }) });
  return true;
}
